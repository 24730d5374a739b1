#!/usr/bin/env bash
# Frame rate in flight on every level, in a window, as a new player would meet it: each level
# starts in a fresh data folder (so the load-time frame-rate check runs), the scripted player
# flies attempt after attempt, and the frame counter's once-a-second readings taken between
# "the plane left the launch platform" and the crash are summarised per level.
#
#   scripts/level_fps.sh [build-dir] [seconds-per-level] [levels...]
#
# Defaults: build, 40 s, levels 1-12 and the event level. Needs xvfb-run (a virtual display) when
# no display is set. Runs under nice, so builds of others keep their share; note the machine's
# load printed with the results, a shared machine slows the software renderer down.
set -euo pipefail

build="${1:-build}"
seconds="${2:-40}"
shift $(($# > 2 ? 2 : $#)) || true
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then levels=(1 2 3 4 5 6 7 8 9 10 11 12 event); fi

game="$build/app/plane_game"
if [ ! -x "$game" ]; then
    echo "level_fps: $game not built" >&2
    exit 2
fi
run=(nice "$game")
if [ -z "${DISPLAY:-}" ]; then run=(nice xvfb-run -a -s "-screen 0 1280x2000x24" "$game"); fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The scripted player cannot close what opens over a level at its start (a lucky drop, offline
# earnings, the tutorial's first flight), nor buy the plane tickets a fresh player lacks in the
# second universe: each run gets the built-in campaign without those records (and tickets from a
# level no one reaches) as its data folder's remote_config.json. The frame-rate check and the
# low-end path are the campaign's own.
campaign="$work/remote_config.json"
if command -v python3 >/dev/null; then
    python3 - "$(dirname "$0")/../content/RemoteConfig/BuiltInCampaign.json" "$campaign" <<'PY'
import json, sys
campaign = json.load(open(sys.argv[1]))
for record in ("InstantWingPanel", "Luckydrop", "OfflineEarningsConfig", "IncomeOfferPopup",
               "PiggyBankConfig", "TutorialConfig"):
    campaign.get("abRecords", {}).pop(record, None)
campaign.get("remoteItems", {}).pop("SurveyConfig", None)
campaign.setdefault("abRecords", {})["PlaneTicketsConfig"] = {"minLevelReceive": 1000}
json.dump(campaign, open(sys.argv[2], "w"))
PY
else
    echo "level_fps: no python3; start panels stay on and may hold the scripted player" >&2
    campaign=""
fi

printf 'load before: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-7s %8s %8s %8s %9s  %s\n' level min median max readings "detected"
status=0
for level in "${levels[@]}"; do
    data="$work/$level"
    log="$work/$level.log"
    mkdir -p "$data"
    if [ -n "$campaign" ]; then cp "$campaign" "$data/remote_config.json"; fi
    "${run[@]}" --dev-tools --level "$level" --fps --autoplay --seconds "$seconds" --data-dir "$data" \
        >"$log" 2>&1 || true
    # Readings while a plane is in the air.
    readings="$(awk '
        /the plane left the launch platform/ { flying = 1; next }
        /\[GameplayHandler\] crashed at|reached the finish line/ { flying = 0; next }
        flying && /\[FrameCounter\]/ { for (i = 1; i <= NF; ++i) if ($(i + 1) == "fps,") print $i }
    ' "$log" | sort -n)"
    detected="$(grep -o 'levels go light' "$log" | head -1 || true)"
    if [ -z "$readings" ]; then
        printf '%-7s %8s %8s %8s %9s  %s\n' "$level" - - - 0 "${detected:-default}"
        status=1
        continue
    fi
    count="$(printf '%s\n' "$readings" | wc -l)"
    min="$(printf '%s\n' "$readings" | head -1)"
    max="$(printf '%s\n' "$readings" | tail -1)"
    median="$(printf '%s\n' "$readings" | sed -n "$(((count + 1) / 2))p")"
    printf '%-7s %8s %8s %8s %9s  %s\n' "$level" "$min" "$median" "$max" "$count" "${detected:-default}"
done
printf 'load after:  %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
