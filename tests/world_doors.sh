#!/bin/sh
# world_doors.sh ROOT: the front end (src/app, src/screens), the scenario runner
# (src/inspect), the autoplayer (src/autoplay), the tools, the fuzz targets and the benchmarks
# of whole frames move the world only through world_step: this fails, naming the line, when
# one of them calls a piece of the world's frame itself (an update of the AI, the effects, the
# humans, the grenades, the pickups, the bullets, the articles or the camera, the player's command, the
# mission's message or rules, the frame's end or the picture's world work). The benchmarks and
# tests of one subsystem call that subsystem and are not looked at.
ROOT=${1:?usage: world_doors.sh ROOT}
cd "$ROOT" || exit 2
pieces='update_ai|update_pickups|update_particles|update_decals|update_humans|update_grenades|update_bullets|update_articles|update_camera|update_opening_camera|apply_player_command|tick_mission_message|update_mission_events|age_captions|update_view_settings|compute_particle_order|clear_shown_damage_flash|frame_is_drawn|world_end_frame|world_before_picture|world_after_picture'
places=""
for p in src/app src/screens src/inspect src/autoplay tools fuzz bench/fight_frame.cpp; do
  [ -e "$p" ] && places="$places $p"
done
[ -n "$places" ] || { echo "world_doors.sh: nothing to look at in $ROOT"; exit 2; }
found=$(grep -rnE --include='*.cpp' --include='*.h' "\\b($pieces)\\s*\\(" $places |
    grep -vE '^[^:]+:[0-9]+:\s*(//|\*)')
if [ -n "$found" ]; then
  echo "called beside world_step:"
  printf '%s\n' "$found"
  exit 1
fi
