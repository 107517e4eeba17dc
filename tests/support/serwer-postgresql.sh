#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests: a cluster in FOLDER (in the
# build folder) that listens only on a unix socket there and keeps nothing
# safe on disk (it is thrown away).
#   serwer-postgresql.sh start FOLDER   (again while it runs: nothing to do;
#                                        77 when the server's programs are missing)
#   serwer-postgresql.sh stop FOLDER    (stops it and removes the cluster)
# The server refuses to run as root: as root it runs as the user the server's
# package made (postgres), else as a system user of its own, made by the start
# and removed by the stop.
set -euo pipefail
polecenie=${1:?start albo stop}
katalog=$(realpath -m "${2:?folder serwera}")
dane=$katalog/dane

initdb=$(command -v initdb 2>/dev/null || ls -d /usr/lib/postgresql/*/bin/initdb 2>/dev/null | sort -V | tail -1 || true)
# Without the server's programs the cases on PostgreSQL skip themselves; the
# start says so with 77, which the test run shows as skipped.
if [ -z "$initdb" ]; then
  [ "$polecenie" = stop ] && exit 0
  echo "Brak programów serwera PostgreSQL (pakiet postgresql): przypadki na PostgreSQL zostaną pominięte; zainstaluj go, np. przez ./run test." >&2
  exit 77
fi
bin=$(dirname "$initdb")
mkdir -p "$katalog"
exec 9>>"$katalog/.blokada"
flock 9
jako=()
uzytkownik=
if [ "$(id -u)" -eq 0 ]; then
  if id -u postgres >/dev/null 2>&1; then
    uzytkownik=postgres
  else
    uzytkownik=ks_pgtest
    if ! id -u ks_pgtest >/dev/null 2>&1 && [ "$polecenie" = start ]; then
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin ks_pgtest
      touch "$katalog/.uzytkownik-serwera"
    fi
  fi
  jako=(runuser -u "$uzytkownik" --)
fi
# The server's files: the folder itself, or, where the server's user cannot
# reach it (a checkout under /root), a private folder in /tmp whose socket is
# linked here, so that the tests connect to this folder either way.
tu=$katalog
if [ -L "$katalog/prywatny" ]; then
  tu=$(readlink "$katalog/prywatny")
elif [ ${#jako[@]} -gt 0 ] && ! "${jako[@]}" test -x "$katalog" 2>/dev/null; then
  tu=$(mktemp -d /tmp/ks-serwer-pg.XXXXXX)
  chown "$uzytkownik" "$tu"
  ln -s "$tu" "$katalog/prywatny"
  ln -sf "$tu/.s.PGSQL.5432" "$katalog/.s.PGSQL.5432"
fi
dane=$tu/dane
dziala() { [ -f "$dane/postmaster.pid" ] && "${jako[@]}" "$bin/pg_ctl" -D "$dane" status >/dev/null 2>&1; }

case "$polecenie" in
  start)
    dziala && exit 0
    # A cluster another user's server left (an earlier run under another user) is thrown away too.
    if [ -n "$uzytkownik" ] && [ -d "$dane" ] && [ "$(stat -c %U "$dane")" != "$uzytkownik" ]; then rm -rf "$dane"; fi
    if [ -n "$uzytkownik" ] && [ -f "$tu/serwer.log" ] && [ "$(stat -c %U "$tu/serwer.log")" != "$uzytkownik" ]; then rm -f "$tu/serwer.log"; fi
    if [ ! -f "$dane/PG_VERSION" ]; then
      rm -rf "$dane"
      mkdir -p "$dane"
      [ ${#jako[@]} -eq 0 ] || chown "$uzytkownik" "$tu" "$dane"
      "${jako[@]}" "$bin/initdb" -D "$dane" -U postgres -E UTF8 --locale=C --auth=trust -N >"$katalog/initdb.log" 2>&1 ||
        { cat "$katalog/initdb.log" >&2; exit 1; }
      # One role signs in with a password (the cases of a password the program asks for); the rest are trusted.
      "${jako[@]}" sed -i '1i local all ks_z_haslem scram-sha-256' "$dane/pg_hba.conf"
    fi
    # The server must not inherit the lock descriptor: it would hold the lock for its whole life.
    "${jako[@]}" "$bin/pg_ctl" -D "$dane" -l "$tu/serwer.log" -w -t 60 \
      -o "-c listen_addresses='' -k $tu -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=400 -c shared_buffers=32MB -c checkpoint_timeout=1h -c max_wal_size=4GB" \
      start >/dev/null 9>&- || { tail -20 "$tu/serwer.log" >&2; exit 1; }
    ;;
  stop)
    if dziala; then
      # The server's processor time (its own, its ended connections' and its helpers'), which no test
      # process counts as its own: left in the folder for whoever reports the run's cost.
      pm=$(head -1 "$dane/postmaster.pid" 2>/dev/null || true)
      { awk '{ t += $14 + $15 + $16 + $17 } END { print t }' "/proc/$pm/stat" $(pgrep -P "$pm" | sed 's#.*#/proc/&/stat#') 2>/dev/null |
          awk -v hz="$(getconf CLK_TCK)" '{ printf "%.1f\n", $1 / hz }' >"$katalog/czas-procesora"; } || true
      "${jako[@]}" "$bin/pg_ctl" -D "$dane" -m immediate -w stop >/dev/null
    fi
    rm -rf "$dane"
    if [ "$tu" != "$katalog" ]; then
      rm -rf "$tu"
      rm -f "$katalog/prywatny" "$katalog/.s.PGSQL.5432"
    fi
    if [ -f "$katalog/.uzytkownik-serwera" ]; then
      userdel ks_pgtest 2>/dev/null || true
      rm -f "$katalog/.uzytkownik-serwera"
    fi
    ;;
  *)
    echo "Użycie: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
