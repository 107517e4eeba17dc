#!/bin/sh
# dane-wiazane-przez-loader.sh LISTA OBIEKT...
# Writes the dynamic list (ld --dynamic-list) of the data a shared library defines that the loader still binds
# at start: every global object but the typeinfo, typeinfo names and vtables (_ZTI, _ZTS, _ZTV). Those the
# library then binds to its own copies when linked, while a static member, the static of an inline function
# or a variable a program copies keeps one instance in the whole process.
set -e
lista=$1
shift
{
  echo "{"
  nm -g --defined-only "$@" | awk 'NF == 3 && $2 ~ /^[BDRVuGSC]$/ && $3 !~ /^_ZT[ISV]/ { print "  \"" $3 "\";" }' | sort -u
  echo "};"
} > "$lista.tmp"
mv "$lista.tmp" "$lista"
