#!/usr/bin/env bash
# The CPU a PostgreSQL cluster's processes spent, in milliseconds: the postmaster's own,
# what its ended children spent (waited for), and what its live children have spent so
# far. Read it before and after a run on a cluster nobody else uses:
#   bench/db/pg_server_cpu.sh build/pg-lane    # the folder `scripts/pg lane-start` made
set -euo pipefail
pid=$(head -1 "$1/data/postmaster.pid")
tck=$(getconf CLK_TCK)
ticks() {  # utime stime cutime cstime of /proc/PID/stat (fields 14-17, after the name)
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 + $14 + $15 }'
}
total=$(ticks "$pid")
for child in $(ps -o pid= --ppid "$pid"); do
  [[ -r /proc/$child/stat ]] && total=$((total + $(ticks "$child" 2>/dev/null || echo 0)))
done
echo $((total * 1000 / tck))
