#!/usr/bin/env bash
# WarstwyObiektow.sh LISTA
#
# The layering of the platform, read from the layers' compiled objects: a layer uses only symbols
# defined in itself or in the layers it builds on (ks_warstwa ... NA ..., followed through). LISTA
# holds the lines "W warstwa [niższa...]" and "O warstwa obiekt.o", which the build writes.
# Without a line for it, nothing is known of a symbol no layer defines (the standard library,
# OpenSSL...): the link of libPlatforma.so (-z defs) answers for those.
set -euo pipefail
lista=${1:?lista warstw i ich obiektów}
nm=${NM:-nm}
symbole=$(mktemp)
trap 'rm -f "$symbole"' EXIT

# Every object's global symbols: the layer, the object, the symbol, its kind (U: used, not defined).
while read -r rodzaj warstwa reszta; do
  [ "$rodzaj" = W ] || continue
  pliki=$(awk -v w="$warstwa" '$1 == "O" && $2 == w && $3 != "" { print $3 }' "$lista")
  [ -n "$pliki" ] || continue
  # shellcheck disable=SC2086
  "$nm" -P -g -A $pliki | awk -v w="$warstwa" '{ sub(/:$/, "", $1); if (NF >= 3) print w "\t" $1 "\t" $2 "\t" $3 }'
done <"$lista" >"$symbole"

bledy=$(awk -F'\t' '
  FILENAME == ARGV[1] {
    split($0, s, " ")
    if (s[1] != "W") next
    warstwy[++n] = s[2]
    for (i = 3; i in s; i++) nizej[s[2]] = nizej[s[2]] " " s[i]
    next
  }
  $4 ~ /^[Uwv]$/ { uzycia[++u] = $1 "\t" $2 "\t" $3; next }
  { k = $3 SUBSEP $1; if (!(k in definicja)) { definicja[k] = 1; gdzie[$3] = gdzie[$3] " " $1 } }
  END {
    # The layers each layer may use: itself and those it builds on, directly or through another.
    for (k = 1; k <= n; k++) {
      w = warstwy[k]; wolno[w, w] = 1; kolejka = nizej[w]
      while (kolejka != "") {
        split(kolejka, q, " "); kolejka = ""
        for (i in q) if (!((w, q[i]) in wolno)) { wolno[w, q[i]] = 1; kolejka = kolejka " " nizej[q[i]] }
      }
    }
    for (i = 1; i <= u; i++) {
      split(uzycia[i], x, "\t")
      if (gdzie[x[3]] == "") continue
      split(gdzie[x[3]], d, " "); ok = 0; inna = ""
      for (j in d) if ((x[1], d[j]) in wolno) ok = 1; else inna = d[j]
      if (!ok) print x[1] "\t" x[2] "\t" x[3] "\t" inna
    }
  }' "$lista" "$symbole" | sort -u)

if [ -n "$bledy" ]; then
  while IFS=$'\t' read -r warstwa plik symbol inna; do
    echo "$(basename "$plik") (${warstwa}) używa $(echo "$symbol" | c++filt) z warstwy ${inna}, na której ${warstwa} nie buduje" >&2
  done <<<"$bledy"
  exit 1
fi
echo "Obiekty $(grep -c '^W ' "$lista") warstw platformy sięgają tylko w dół."
