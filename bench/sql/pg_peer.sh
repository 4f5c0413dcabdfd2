#!/bin/sh
# The peer for bench/sql/vs_sqlite_bench.cpp: PostgreSQL 15 with orafce, one core,
# the same tables, rows and queries. Runs a throwaway cluster under the given build
# tree (socket only, no TCP), loads the data, times each query PG_PEER_REPS times (7,
# as many as sql_bench's iterations of ours) and prints the median, then stops the cluster.
#
#   sh bench/sql/pg_peer.sh build-rel            # needs postgresql-15, postgresql-15-orafce
#
# Two figures a query: "wall" is psql's \timing with the rows sent to the client and
# thrown away (what a program reading them waits for), "exec" is the server's own
# Execution Time from EXPLAIN ANALYZE (the rows computed, none sent), "server CPU" the
# backend's own CPU time for the query with its rows sent to psql (its time on a CPU in
# /proc/PID/schedstat), which a loaded machine's waits do not inflate: the figure to set
# against ours, which is our thread's CPU time with every row read. The script of
# 20,000 literal INSERTs is one psql -f in a transaction, timed whole.
# Compare with ours on the same core, one right after the other (cores 0 and 1 are kept
# for CI timing; take one of your own):
#   PG_PEER_CORE=12 sh bench/sql/pg_peer.sh build-rel
#   taskset -c 12 ./build-rel/bench/sql/sql_bench --benchmark_filter='BM_(Join|Round|Date|Literal)'
# Ours is an in-process engine whose caller reads every row: "wall" is the like figure.
set -eu
BUILD=${1:?build tree}
PGBIN=/usr/lib/postgresql/15/bin
DIR=$(cd "$BUILD" && pwd)/pg-peer
CORE=${PG_PEER_CORE:-0}
REPS=${PG_PEER_REPS:-7}
RUNAS=
if [ "$(id -u)" = 0 ]; then RUNAS="runuser -u postgres --"; fi

rm -rf "$DIR"
mkdir -p "$DIR"
[ -n "$RUNAS" ] && chown postgres "$DIR"
$RUNAS "$PGBIN/initdb" -D "$DIR/data" -A trust -U bench >/dev/null
cat >>"$DIR/data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$DIR'
max_parallel_workers_per_gather = 0
max_parallel_workers = 0
shared_buffers = 256MB
work_mem = 64MB
jit = off
fsync = off
synchronous_commit = off
EOF
$RUNAS taskset -c "$CORE" "$PGBIN/pg_ctl" -D "$DIR/data" -l "$DIR/log" -w start >/dev/null
trap '$RUNAS "$PGBIN/pg_ctl" -D "$DIR/data" -m fast stop >/dev/null' EXIT
PSQL="$RUNAS taskset -c $CORE psql -h $DIR -U bench -d postgres -X -q -v ON_ERROR_STOP=1"

$PSQL <<'EOF'
CREATE EXTENSION orafce;
CREATE TABLE produto (id NUMERIC(10) PRIMARY KEY, nome VARCHAR(60) NOT NULL, preco NUMERIC(15,2) NOT NULL);
CREATE TABLE pedido (id NUMERIC(10) PRIMARY KEY, cliente NUMERIC(10) NOT NULL, data_pedido TIMESTAMP(0) NOT NULL);
CREATE TABLE item_pedido (id NUMERIC(10) PRIMARY KEY, id_pedido NUMERIC(10) NOT NULL,
  id_produto NUMERIC(10) NOT NULL, quantidade NUMERIC(15,3) NOT NULL, valor NUMERIC(15,2) NOT NULL);
INSERT INTO produto SELECT i, 'PRODUTO ' || lpad(i::text, 4, '0'), (5 + i % 90) + ((i * 37) % 100) / 100.0
  FROM generate_series(1, 1000) i;
INSERT INTO pedido SELECT i, 1 + i % 500,
  timestamp '2023-01-01' + (i % 365) * interval '1 day' + (8 + i % 10) * interval '1 hour' + (i % 60) * interval '1 minute'
  FROM generate_series(1, 100000) i;
INSERT INTO item_pedido SELECT i, 1 + (i - 1) / 10, 1 + (i * 7919) % 1000, (1000 + (i * 131) % 50000) / 1000.0,
  (100 + (i * 977) % 900000) / 100.0 FROM generate_series(1::bigint, 1000000::bigint) i;
CREATE INDEX ix_item_pedido_pedido ON item_pedido (id_pedido);
VACUUM ANALYZE;
EOF

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

run() {  # name, query
    wall=$(for i in $(seq "$REPS"); do
        printf '\\o /dev/null\n\\timing on\n%s;\n' "$2" | $PSQL 2>&1 | sed -n 's/^Time: \([0-9.]*\) ms.*/\1/p'
    done | median)
    exec=$(for i in $(seq "$REPS"); do
        printf 'EXPLAIN (ANALYZE, TIMING OFF) %s;\n' "$2" | $PSQL -t | sed -n 's/.*Execution Time: \([0-9.]*\) ms.*/\1/p'
    done | median)
    # The server's own CPU for the query with its rows sent to psql: the backend's time on
    # a CPU (/proc/PID/schedstat, nanoseconds) before and after, in one session.
    cpus=$(for i in $(seq "$REPS"); do
        printf 'SELECT pg_backend_pid() AS pid \\gset\n\\setenv PEER_PID :pid\n\\! cat /proc/$PEER_PID/schedstat\n\\o /dev/null\n%s;\n\\o\n\\! cat /proc/$PEER_PID/schedstat\n' "$2" |
            $PSQL | awk 'NR == 1 { a = $1 } NR == 2 { printf "%.1f\n", ($1 - a) / 1e6 }'
    done)
    cpu=$(echo "$cpus" | median)
    # Every run's figure too: how far the server's CPU moved within the round.
    printf '%-12s wall %9.1f ms   exec %9.1f ms   server CPU %9.1f ms   (%s)\n' "$1" "$wall" "$exec" "$cpu" \
        "$(echo "$cpus" | sort -n | tr '\n' ' ' | sed 's/ $//')"
}

run join "SELECT pr.nome, COUNT(*), SUM(i.quantidade), SUM(i.valor) FROM item_pedido i, pedido p, produto pr
  WHERE p.id = i.id_pedido AND pr.id = i.id_produto GROUP BY pr.nome ORDER BY pr.nome"
run round_char "SELECT ROUND(valor * 1.1, 2), TO_CHAR(valor, 'FM999G999G990D00') FROM item_pedido"
run date_char "SELECT TO_CHAR(data_pedido, 'DD/MM/YYYY HH24:MI') FROM pedido"

SCRIPT="$DIR/literal.sql"
{
    echo "CREATE TABLE log_carga (id NUMERIC(10) PRIMARY KEY, descricao VARCHAR(60), valor NUMERIC(15,2));"
    echo 'SELECT pg_backend_pid() AS pid \gset'
    echo '\setenv PEER_PID :pid'
    echo '\! cat /proc/$PEER_PID/schedstat'
    echo "BEGIN;"
    awk 'BEGIN { for (i = 0; i < 20000; ++i) printf "INSERT INTO log_carga (id, descricao, valor) VALUES (%d, '"'"'linha %d'"'"', %d.%d);\n", i + 1, i + 1, i % 997, 10 + i % 90 }'
    echo "COMMIT;"
    echo '\! cat /proc/$PEER_PID/schedstat'
} >"$SCRIPT"
[ -n "$RUNAS" ] && chown postgres "$SCRIPT"
# Each line: the wall time of the psql -f, and the server's CPU for the statements.
times=$(for i in $(seq "$REPS"); do
    $PSQL -c "DROP TABLE IF EXISTS log_carga" >/dev/null 2>&1
    s=$(date +%s%N)
    cpu=$($PSQL -f "$SCRIPT" | awk 'NR == 1 { a = $1 } NR == 2 { printf "%.1f", ($1 - a) / 1e6 }')
    e=$(date +%s%N)
    echo "$(( (e - s) / 1000 )) $cpu" | awk '{print $1 / 1000, $2}'
done)
script=$(echo "$times" | awk '{print $1}' | median)
scriptCpu=$(echo "$times" | awk '{print $2}' | median)
printf '%-12s wall %9.1f ms   server CPU %9.1f ms   (20,000 statements, one psql -f)\n' literal "$script" "$scriptCpu"
