#!/bin/sh
# The workbench's whole history in the real host: korvahost plays a scripted session on a
# demo database (every state, every date since 2000) and GNU time reports its CPU time and
# peak resident memory; the same session without the whole history (the workbench as it
# opens) gives the memory the rows are measured over. Not a test: run by hand.
#
#   bench/invoicing/historico_host.sh BUILD large|huge [DEMO.db] [RUNS]
#
# BUILD is a Release tree (korvahost, korvamod2 and korva-demo-db built); without DEMO.db a
# demo of that size is made for 13/03/2024 in a temporary folder.
set -eu
build=$1
size=$2
runs=${4:-3}
case $size in
  large) rows=11524 ;;
  huge) rows=58227 ;;
  *) echo "size: large or huge" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=${3:-}
if [ -z "$db" ]; then
  db=$work/demo.db
  "$build/database/demo/korva-demo-db" --out "$db" --size "$size" --today 13/03/2024 > /dev/null
fi
cat > "$work/abre.korva" <<KORVA
clock 13/03/2024 10:00
expect ComboPeriodo Hoje
KORVA
cat > "$work/historico.korva" <<KORVA
clock 13/03/2024 10:00
click cbAptosFaturar
click cbFaturados
click cbAutorizados
select ComboPeriodo "Periodo Personalizado"
replace DataInicial 01/01/2000
replace DataFinal 13/03/2024
click B_Localiza
expect-rows cxGrid1DBTableView1 $rows
KORVA
play() {
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$build/host/korvahost" --db "$db" --company 1 --script "$work/$1.korva" \
    "$build/korvamod2/libkorvamod2.so" executa_faturamento > /dev/null
  cat "$work/time"
}
for i in $(seq 1 "$runs"); do
  set -- $(play abre)
  base_kb=$3
  set -- $(play historico)
  echo "$size: $rows rows, CPU $(awk "BEGIN { print $1 + $2 }") s, peak $3 KB, opening alone $base_kb KB," \
    "$(( ($3 - base_kb) * 1024 / rows )) B per listed row"
done
