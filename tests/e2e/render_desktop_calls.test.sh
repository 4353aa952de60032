#!/usr/bin/env bash
# Keeps what only a desktop has (X11/Wayland displays, GLX and desktop GL headers, window and
# context creation, XDG folders) inside src/engine/app, so the engine, platform and game code
# builds unchanged for Android (see docs/android.md). src/app is the desktop launcher itself.
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
patterns='getenv\("(DISPLAY|WAYLAND_DISPLAY|XDG_[A-Z_]+|HOME)"\)|#include <(GL/|X11/)|glX[A-Z]|SDL_CreateWindow|SDL_GL_CreateContext|SDL_GL_CONTEXT_PROFILE_CORE'
hits=$(grep -rnE "$patterns" "$root/src/engine" "$root/src/platform" "$root/src/game" --include='*.cpp' --include='*.h' \
       | grep -v "^$root/src/engine/app/" || true)
if [ -n "$hits" ]; then
  echo "FAIL: desktop-only calls outside src/engine/app:"
  echo "$hits"
  exit 1
fi
echo "render_desktop_calls: desktop-only calls stay in src/engine/app"
