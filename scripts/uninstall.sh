#!/bin/sh
# uninstall.sh MANIFEST [DESTDIR]
#
# Removes the files that the install listed in MANIFEST, each under DESTDIR,
# and the game's own data directory once it is empty. The manifest lists the
# paths without DESTDIR, so DESTDIR must be the one given to the install.
# Every file is checked before it is removed; a file that is not there or
# cannot be removed is reported and makes the status non-zero, and the
# manifest is kept until every file it lists is gone. When none of the files
# is under DESTDIR, nothing is removed at all.
manifest=$1
destdir=$2

if [ ! -f "$manifest" ]; then
  echo "Nothing to uninstall: $manifest is missing" >&2
  echo "(no install was made from this build, or it was uninstalled already)." >&2
  exit 1
fi

listed=0
found=0
first=
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  listed=$((listed + 1))
  [ -n "$first" ] || first=$file
  if [ -e "$destdir$file" ] || [ -L "$destdir$file" ]; then found=$((found + 1)); fi
done < "$manifest"

if [ "$listed" -eq 0 ]; then
  echo "Nothing to uninstall: $manifest lists no files." >&2
  rm -f -- "$manifest"
  exit 0
fi
if [ "$found" -eq 0 ]; then
  echo "None of the $listed files in $manifest is under DESTDIR='$destdir'" >&2
  echo "(there is no $destdir$first, for one)." >&2
  echo "Give the DESTDIR that was given to make install; nothing was removed" >&2
  echo "and $manifest is kept." >&2
  exit 1
fi

failed=0
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  path=$destdir$file
  if [ ! -e "$path" ] && [ ! -L "$path" ]; then
    echo "Not there: $path" >&2
    failed=$((failed + 1))
  elif [ -d "$path" ] && [ ! -L "$path" ]; then
    echo "Not removed, a directory stands in its place: $path" >&2
    failed=$((failed + 1))
  elif rm -f -- "$path" 2>/dev/null && [ ! -e "$path" ] && [ ! -L "$path" ]; then
    echo "Removed $path"
    dir=$(dirname -- "$path")
    if [ "$(basename -- "$dir")" = stickworth ]; then rmdir -- "$dir" 2>/dev/null || true; fi
  else
    echo "Could not remove $path" >&2
    failed=$((failed + 1))
  fi
done < "$manifest"

if [ "$failed" -gt 0 ]; then
  echo "$failed of the $listed files were not removed; $manifest is kept." >&2
  exit 1
fi
rm -f -- "$manifest"
