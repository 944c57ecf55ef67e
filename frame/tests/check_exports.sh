#!/usr/bin/env bash
# Checks that the module exports exactly the names of the list: every strong dynamic symbol of
# the library must belong to a listed name (a class stands for its members), and every listed
# name must be exported. Weak symbols (inline members and type information of other libraries'
# classes, template instances) are copies that every user of a header carries and are not checked;
# neither are the address sanitizer's own markers (__odr_asan.*) nor the linker's section markers
# (__bss_start, _edata, _end), which the linker defines in some links.
set -euo pipefail
lib=$1
list=$2
actual=$(nm -D --defined-only -C "$lib" | awk '$2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
  grep -v -E '^(__odr_asan\.|__bss_start$|_edata$|_end$)' | sed -E 's/\(.*$//; s/::.*$//' | sort -u)
expected=$(grep -v '^#' "$list" | grep -v '^$' | sort -u)
if [ "$actual" != "$expected" ]; then
  echo "exported names differ from $list (< exported only, > listed only):"
  diff <(echo "$actual") <(echo "$expected") | grep '^[<>]' || true
  exit 1
fi
echo "libWk exports exactly the $(echo "$expected" | wc -l) listed names"
