#!/usr/bin/env bash
# A phone may take the GL context while the game is away. Mid-level, offscreen, on both context
# kinds: the context is destroyed and a new one made, and the next screenshot of the same frame
# matches the one taken before, pixel for pixel: every mesh, texture, shader, render target and
# the font atlas came back.
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # Mesa's own, as in render_screenshot
source "$(dirname "$0")/harness.sh"

for context in gl gles; do
  flag=""
  [ "$context" = gles ] && flag="--gles"
  cat >"$work/$context.script" <<SCRIPT
scene GamePlay
wait 0.75
press HUD/ObjectiveDialog/OkButton
wait 2
screenshot $work/$context-before.png
lose-context
screenshot $work/$context-after.png
SCRIPT
  # shellcheck disable=SC2086
  "$bin" $flag --offscreen --log --data-dir "$work/d-$context" --script "$work/$context.script" >"$work/$context.out" 2>&1 \
    || fail "$context: exit status $?: $(tail -3 "$work/$context.out")"
  grep -q "Renderer: new GL context" "$work/$context.out" || fail "$context: the renderer never saw the new context"
  [ -s "$work/$context-before.png" ] && [ -s "$work/$context-after.png" ] || { fail "$context: a screenshot is missing"; continue; }
  cmp -s "$work/$context-before.png" "$work/$context-after.png" || fail "$context: the frame differs after the new context"
done

[ "$failures" -eq 0 ] && echo "render_context_loss: all checks passed"
exit $((failures > 0))
