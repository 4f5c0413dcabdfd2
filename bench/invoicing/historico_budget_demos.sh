#!/bin/sh
# The whole history's step budget on the small, large and huge demos (historico_sql
# budget): each demo made once in demos/ (delete it after a change of the demo's rows),
# and the first demo whose steps grew stops the run with its figure.
# Usage: historico_budget_demos.sh KORVA-DEMO-DB HISTORICO_SQL QUERY-FILE
set -e
demo=$1 historico=$2 query=$3
mkdir -p demos
for size in small large huge; do
  if [ ! -s "demos/$size.db" ]; then
    echo "making the $size demo (the huge one takes ten minutes and more)"
    "$demo" --out "demos/$size.db" --size "$size" --today 13/03/2024 >/dev/null
  fi
  "$historico" "demos/$size.db" "$query" Q_Romaneio budget
done
