#!/bin/sh
# layers_linked.sh PROGRAM yes|no: checks whether PROGRAM loads an SDL, GL, X or font library.
libs=$(ldd "$1") || exit 2
if printf '%s\n' "$libs" | grep -Eq 'libSDL2|libepoxy|libGL|libfreetype|libfontconfig|libX11'; then
  found=yes
else
  found=no
fi
if [ "$found" != "$2" ]; then
  echo "$1: front-end libraries loaded: $found, expected $2"
  printf '%s\n' "$libs"
  exit 1
fi
