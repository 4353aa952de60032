#!/usr/bin/env bash
# A kill at any point of a daily claim, a purchase and a level win (its coins, unlock, stars and
# best time) never leaves a state that lost coins: the game is killed at the N-th fdatasync and at the N-th pwrite64 of the settings
# store (strace's fault injection), for every N until a run completes, and each store left
# behind must hold whole changes only.
. "$(dirname "$0")/harness.sh"

# Under an emulator (a launcher script in front of the game) strace would see the emulator and
# each of the hundred runs would take many seconds.
if [ "$(head -c 2 "$bin")" = "#!" ]; then
  echo "SKIP: the game runs under an emulator here; its kills are tested on the host build"
  exit 0
fi
if ! command -v strace >/dev/null || ! strace -f -o /dev/null true 2>/dev/null; then
  echo "SKIP: strace is missing or may not trace here, so no process can be killed at a chosen write"
  exit 0
fi

cat >"$work/flows.script" <<'SCRIPT'
scene MainMenu
frames 1
press Consent/Dialog/Yes
press DailyRewards/Panel/Claim
press DailyRewards/Popup/OK
press DailyRewards/Panel/Close
pref-set Stage 1
pref-set MyCoins 600
pref-set Stage 2
press Menu/MainMenu/Play
frames 1
press Menu/Garage/Right
press Menu/Garage/Unlock
expect-pref Taxi2Unlocked 1
pref-set Stage 3
scene GamePlay
wait 0.75
press HUD/ObjectiveDialog/OkButton
place PlayerTaxi LevelController/Level_1/Pickups/Pickup_0
wait 2.1
wait-real 2.5
wait 0.5
place PlayerTaxi LevelController/Level_1/Dropoffs/Dropoff_0
wait 2.1
expect-pref LevelUnlocked 2
pref-set Stage 4
SCRIPT

value() {  # value FILE KEY: the stored integer, or "-" when absent
  local v
  v=$(sqlite3 "$1" "SELECT int_value FROM entries WHERE key = '$2'" 2>/dev/null)
  echo "${v:--}"
}

# What each stage may hold: the flow of that stage done whole, or not at all.
check_store() {
  local db="$1" where="$2"
  [ -f "$db" ] || return 0
  local stage coins claim reward taxi2 taxi level stars best
  stage=$(value "$db" Stage) coins=$(value "$db" MyCoins) claim=$(value "$db" DailyRewards.LastClaimDay)
  reward=$(value "$db" MY_REWARD_KEY) taxi2=$(value "$db" Taxi2Unlocked) taxi=$(value "$db" CurrentTaxi)
  level=$(value "$db" LevelUnlocked) stars=$(value "$db" LevelStars_1) best=$(value "$db" LevelBestTime_1)
  local state="stage $stage, coins $coins, claim $claim, reward $reward, taxi2 $taxi2, taxi $taxi, level $level"
  state="$state, stars $stars, best time $best"
  case "$stage" in
    -) if [ "$claim" = - ]; then
         [ "$coins" = - ] || [ "$coins" = 100 ] || fail "$where: before the claim: $state"
       else
         [ "$coins" = 250 ] && [ "$reward" = 150 ] || fail "$where: the claim is half there: $state"
       fi ;;
    1) [ "$coins" = 250 ] || [ "$coins" = 600 ] || fail "$where: after the claim: $state" ;;
    2) { [ "$taxi2" != 1 ] && [ "$coins" = 600 ] && [ "$taxi" = 1 ]; } ||
         { [ "$taxi2" = 1 ] && [ "$coins" = 100 ] && [ "$taxi" = 2 ]; } || fail "$where: the purchase is half there: $state" ;;
    3) { [ "$level" = 1 ] && [ "$coins" = 100 ] && [ "$stars" = - ] && [ "$best" = - ]; } ||
         { [ "$level" = 2 ] && [ "$coins" = 200 ] && [ "$stars" != - ] && [ "$best" != - ]; } ||
         fail "$where: the win is half there: $state" ;;
    4) [ "$level" = 2 ] && [ "$coins" = 200 ] && [ "$stars" != - ] && [ "$best" != - ] ||
         fail "$where: after the win: $state" ;;
    *) fail "$where: unknown stage: $state" ;;
  esac
}

# LeakSanitizer cannot run under ptrace; leaks are the other tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

for call in fdatasync pwrite64; do
  for n in $(seq 1 400); do
    data="$work/$call-$n"
    # In a command substitution, so the shell says nothing of the killed process.
    status=$(strace -f -o /dev/null -e trace="$call" -e inject="$call:signal=KILL:when=$n" \
      "$bin" --headless --data-dir "$data" --script "$work/flows.script" >"$work/out" 2>&1; echo $?)
    check_store "$data/settings.db" "killed at $call $n"
    rm -rf "$data"
    if [ "$status" -ne 137 ]; then   # the run ended before the N-th call: every point was tried
      [ "$status" -eq 0 ] || fail "the unkilled run failed ($status): $(tail -3 "$work/out")"
      echo "$call: killed at each of $((n - 1)) points"
      [ "$n" -gt 5 ] || fail "$call: only $((n - 1)) points, the store cannot have been written"
      break
    fi
  done
done

exit $((failures > 0))
