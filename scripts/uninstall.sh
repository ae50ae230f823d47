#!/bin/sh
# uninstall.sh MANIFEST [DESTDIR [DESTDIR_RECORD]]
#
# Removes the files that the install listed in MANIFEST, each under DESTDIR,
# and the game's own directories once they are empty. The manifest lists the
# paths without DESTDIR, so DESTDIR must be the one given to the install.
# Every file is checked before it is removed; a file that is not there or
# cannot be removed is reported and makes the status non-zero, and the
# manifest is kept until every file it lists is gone, listing only what is
# left, so that running it again once those can go finishes the job. When
# none of the files is under DESTDIR, nothing is removed at all, and the
# DESTDIR that make install wrote to DESTDIR_RECORD is named. The record goes
# with the manifest.
manifest=$1
destdir=$2
record=${3:-}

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
  if [ -n "$record" ]; then rm -f -- "$record"; fi
  exit 0
fi
if [ "$found" -eq 0 ]; then
  echo "None of the $listed files in $manifest is under DESTDIR='$destdir'" >&2
  echo "(there is no $destdir$first, for one)." >&2
  if [ -n "$record" ] && [ -f "$record" ]; then
    installed_to=$(cat -- "$record")
    echo "The install was made with DESTDIR='$installed_to'." >&2
  fi
  echo "Give the DESTDIR that was given to make install; nothing was removed" >&2
  echo "and $manifest is kept." >&2
  exit 1
fi

# The directories above an installed file that are the game's own (a
# stickworth directory and those below it: the data, the documentation and
# its examples), as far up as they are left empty.
remove_empty_directories_of() {
  dir=$(dirname -- "$1")
  while :; do
    case $dir in
      */stickworth | */stickworth/*) ;;
      *) break ;;
    esac
    rmdir -- "$destdir$dir" 2>/dev/null || break
    dir=$(dirname -- "$dir")
  done
}

# What was not removed, to become the manifest; without a place to write
# it the whole manifest is kept instead.
left=$manifest.left
if ! (: >"$left") 2>/dev/null; then left=; fi
failed=0
not_removed() {
  failed=$((failed + 1))
  if [ -n "$left" ]; then printf '%s\n' "$1" >>"$left"; fi
}
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  path=$destdir$file
  if [ ! -e "$path" ] && [ ! -L "$path" ]; then
    echo "Not there: $path" >&2
    not_removed "$file"
  elif [ -d "$path" ] && [ ! -L "$path" ]; then
    echo "Not removed, a directory stands in its place: $path" >&2
    not_removed "$file"
  elif rm -f -- "$path" 2>/dev/null && [ ! -e "$path" ] && [ ! -L "$path" ]; then
    echo "Removed $path"
    remove_empty_directories_of "$file"
  else
    echo "Could not remove $path" >&2
    not_removed "$file"
  fi
done < "$manifest"

if [ "$failed" -gt 0 ]; then
  echo "$failed of the $listed files were not removed; $manifest is kept." >&2
  if [ -n "$left" ] && mv -f -- "$left" "$manifest" 2>/dev/null; then
    echo "It now lists only those $failed, for make uninstall to be run again." >&2
  elif [ -n "$left" ]; then
    rm -f -- "$left"
  fi
  exit 1
fi
if [ -n "$left" ]; then rm -f -- "$left"; fi
rm -f -- "$manifest"
if [ -n "$record" ]; then rm -f -- "$record"; fi
