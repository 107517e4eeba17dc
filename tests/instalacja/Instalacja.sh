#!/usr/bin/env bash
# Instalacja.sh BUILD
#
# `cmake --install BUILD` into a temporary prefix, then the installed tree moved elsewhere, as a
# package or an administrator may: the programs must still find their libraries, their plug-ins and
# their data files from their own folder, and nothing of the build folder.
set -euo pipefail
build=$(realpath "${1:?folder budowania}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bledy=0
blad() { echo "$*" >&2; bledy=1; }

cmake --install "$build" --prefix "$tmp/prefiks" >/dev/null

# The desktop entry names the program where it was installed.
wpis=$tmp/prefiks/share/applications/ksiegowosc-okna.desktop
grep -qxF "Exec=$tmp/prefiks/bin/ksiegowosc-okna" "$wpis" || blad "Wpis pulpitu nie wskazuje zainstalowanego programu: $(grep '^Exec=' "$wpis" || true)"
grep -qxF "Icon=ksiegowosc" "$wpis" || blad "Wpis pulpitu bez ikony ksiegowosc"

mv "$tmp/prefiks" "$tmp/przeniesiony"
p=$tmp/przeniesiony
for plik in bin/ksiegowosc bin/ksiegowosc-okna share/icons/hicolor/scalable/apps/ksiegowosc.svg \
            share/ksiegowosc/dane/kraje.csv share/ksiegowosc/dane/Klasyfikacje/Kst2016.xml share/ksiegowosc/dane/Wefo/catalog.xml; do
  [ -f "$p/$plik" ] || blad "Brak zainstalowanego pliku $plik"
done
biblioteki=$(find "$p" -name 'lib*.so' -printf '%P\n' | sort)
for b in libPlatforma.so libKsiegi.so libQx.so libWefo.so libWefo2Api.so libPulpitDruk.so libPlatformaSQLite.so libPlatformaPostgreSQL.so \
         libPlatformaKrypto.so libPlatformaArchiwa.so libPlatformaDrukiPdf.so libPlatformaOcrSilnik.so libWefo2ApiSilnik.so; do
  grep -qxF "$(dirname "$(echo "$biblioteki" | head -1)")/$b" <<<"$biblioteki" || blad "Brak biblioteki $b obok pozostałych: $biblioteki"
done
# No installed file names the build folder as a place to load from.
for plik in "$p"/bin/* $(find "$p" -name 'lib*.so'); do
  if readelf -d "$plik" | grep -E 'RPATH|RUNPATH' | grep -qF "$build"; then blad "$plik szuka bibliotek w folderze budowania"; fi
done

# The moved programs at work: a company made and listed (SQLite's plug-in), the fixed-asset
# classification read from the installed data, the libraries loaded from the moved tree only.
firma=$tmp/firma
"$p/bin/ksiegowosc" nowa-firma --katalog "$firma" --nazwa "Instalacja" >/dev/null
# The files it opens, through strace: the leak check cannot run under it, the other runs keep it.
kst=$(ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 strace -f -e trace=openat -o "$tmp/otwarte" "$p/bin/ksiegowosc" kst 491)
[ "$kst" = $'Symbol KŚT:         491 Zespoły komputerowe\nStawka amortyzacji: 30%' ] || blad "kst 491 z zainstalowanych danych: $kst"
klasyfikacja=$(grep -o '"[^"]*Kst2016.xml"' "$tmp/otwarte" | tr -d '"' | xargs -r realpath -ms)
[ "$klasyfikacja" = "$p/share/ksiegowosc/dane/Klasyfikacje/Kst2016.xml" ] || blad "Klasyfikacja czytana z $klasyfikacja"
lista=$(LD_DEBUG=libs "$p/bin/ksiegowosc" kontrahenci --katalog "$firma" 2>"$tmp/wczytane")
[ "$lista" = "Kartoteka kontrahentów jest pusta." ] || blad "kontrahenci: $lista"
wczytane=$(sed -n 's/.*calling init: //p' "$tmp/wczytane" | xargs -r realpath -ms)
if grep -F "$build" <<<"$wczytane"; then blad "Zainstalowany program wczytał biblioteki z folderu budowania"; fi
grep -qxF "$p/lib/ksiegowosc/libPlatformaSQLite.so" <<<"$wczytane" || blad "Zainstalowany program nie wczytał swoich wtyczek: $wczytane"
"$p/bin/ksiegowosc-okna" --help >/dev/null || blad "ksiegowosc-okna --help nie działa z zainstalowanego miejsca"
exit $bledy
