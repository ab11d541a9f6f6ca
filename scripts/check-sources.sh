#!/usr/bin/env bash
# Source checks that the compiler cannot make, run in CI and on their own:
#  - no include cycle among client/core's folders (a folder's files include only from folders
#    below it; README.md there gives the order);
#  - each Settings.ini key's name is written as a string literal in exactly one place outside tests
#    (its row in common/settingskeys.h);
#  - dm/ includes nothing of registry/ and calls none of the data modules' members defined there
#    (the composition makes the objects above dm/, not TDM's constructor);
#  - each message id is declared once (ui::MessageText Name{"id", ...});
#  - no four-digit module number (6000-7199) and no modulecode:: name in client/list's and
#    client/shell's code outside their *messages.h: they ask the module traits the libraries register
#    (registry/moduletraits.h); string literals (the system's SQL and messages) are not code;
#  - the small helpers in(...) and u8(...) are defined once, in client/core/dm/texthelpers.h, and the
#    client wraps QString::fromUtf8 under no other name;
#  - message ids by library: a library's CMakeLists.txt declares the prefixes of its ids
#    (ORDIX_MESSAGE_PREFIXES; the prefix is the id up to its first "."), each of its ids begins with
#    one of them, no prefix is declared by two libraries, and a library declares all of its messages
#    in one namespace of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

# Folder edges "from to" of client/core, from include lines that name a sibling folder.
core=client/core
folders=$(find "$core" -mindepth 1 -maxdepth 1 -type d ! -name tests -printf '%f\n' | sort)
edges=$(for from in $folders; do
  grep -ho '^#include "[a-z_]*/' "$core/$from"/*.h "$core/$from"/*.cpp 2>/dev/null |
    sed 's/^#include "//; s/\/$//' | sort -u |
    while read -r to; do
      if [ "$to" != "$from" ] && [ -d "$core/$to" ]; then echo "$from $to"; fi
    done
done)
# tsort names the folders of a cycle on standard error.
if ! loop=$( { echo "$edges"; for f in $folders; do echo "$f $f"; done; } | tsort 2>&1 >/dev/null); then
  echo "check-sources: include cycle among the folders of $core:" >&2
  echo "$loop" | grep -v 'input contains a loop' | sed 's/^tsort: /  /' >&2
  for pair in $(echo "$edges" | tr ' ' ':'); do
    from=${pair%%:*} to=${pair##*:}
    grep -ln "^#include \"$to/" "$core/$from"/*.h "$core/$from"/*.cpp 2>/dev/null |
      sed "s|^|  $from -> $to: |" >&2
  done
  status=1
fi

# Settings keys: the names in the key table, each found once as "Name" in the sources.
keys=$(grep -oE '\{"[A-Za-z]+",[[:space:]]*SettingKind' common/settingskeys.h | sed -E 's/\{"([A-Za-z]+)".*/\1/')
if [ -z "$keys" ]; then
  echo "check-sources: no keys read from common/settingskeys.h" >&2
  status=1
fi
for k in $keys; do
  places=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | grep -v -e '/tests/' -e '^testkit/' -e '/fuzz' |
    xargs grep -l "\"$k\"" | sort -u || true)
  if [ "$(echo "$places" | grep -c .)" -ne 1 ]; then
    echo "check-sources: the settings key \"$k\" is written in more than its row of the key table:" >&2
    echo "$places" | sed 's/^/  /' >&2
    status=1
  fi
done

sources() {
  git ls-files --cached --others --exclude-standard -- "$@" | grep -v -e '/tests/' -e '^testkit/' -e '/fuzz' || true
}

# dm/ under registry/: no include, and no call of a TDM/TdmNormal member that registry/ defines.
if grep -n '^#include "registry/' "$core"/dm/*.h "$core"/dm/*.cpp >&2; then
  echo "check-sources: dm/ includes registry/ (above it)" >&2
  status=1
fi
for name in $(grep -ohE '^[^ /].*\b(TDM|TdmNormal)::[A-Za-z_0-9]+\(' "$core"/registry/*.cpp |
    grep -oE '::[A-Za-z_0-9]+\($' | tr -d ':(' | sort -u); do
  if grep -nE "(^|[^A-Za-z_0-9:])$name\(" "$core"/dm/*.cpp | grep -vE "::$name\(" >&2; then
    echo "check-sources: dm/ calls $name, which registry/ defines" >&2
    status=1
  fi
done

# Message ids: each declared once.
twice=$(sources '*.h' '*.cpp' | xargs grep -ohE 'MessageText [A-Za-z0-9_]+\{"[^"]+"' |
  sed -E 's/.*\{"([^"]+)"/\1/' | sort | uniq -d || true)
if [ -n "$twice" ]; then
  echo "check-sources: message ids declared more than once:" >&2
  for id in $twice; do
    sources '*.h' '*.cpp' | xargs grep -lE "MessageText [A-Za-z0-9_]+\{\"$id\"" | sed "s/^/  $id: /" >&2
  done
  status=1
fi

# Module facts in the generic list and the shell: no module number (6000-7199) and no modulecode::
# name outside string literals (the system's SQL and messages), character literals, include lines
# and the *messages.h files; they ask the module traits the libraries register.
module_facts() {
  local folder=$1
  sources "$folder/*.cpp" "$folder/*.h" | grep -v 'messages\.h$' | xargs -r perl -ne '
    next if /^\s*#include/;
    my $c = $_;
    $c =~ s/"(?:\\.|[^"\\])*"/""/g;
    $c =~ s/\x27(?:\\.|[^\x27\\])\x27/\x27\x27/g;
    print "$ARGV:$.: $_" if $c =~ /(?<![\w.])(?:6\d{3}|7[01]\d{2})(?!\w)/
                          || $c =~ /\bmodulecode::/;
    close ARGV if eof;' || true
}
for folder in client/list client/shell; do
  found=$(module_facts "$folder")
  if [ -n "$found" ]; then
    echo "check-sources: module numbers or modulecode:: names in $folder (ask the module traits):" >&2
    echo "$found" | sed 's/^/  /' >&2
    status=1
  fi
done

# The helpers in() and u8(): one definition, in client/core/dm/texthelpers.h; in the client, no
# function or lambda of another name that only wraps QString::fromUtf8 either.
copies=$(sources '*.h' '*.cpp' | grep -v '^client/core/dm/texthelpers\.h$' |
  xargs grep -nE '^\s*(static |inline |constexpr )*(bool|QString) (in|u8|utf8)\([^)]*\) *\{' || true)
wrappers=$(sources 'client/*.h' 'client/*.cpp' | grep -v '^client/core/dm/texthelpers\.h$' | xargs perl -0777 -ne '
  while (/\(\s*const char\s*\*\s*(\w+)\s*\)\s*(?:->\s*QString\s*)?\{\s*return QString::fromUtf8\(\s*\1\s*\);\s*\}/g) {
    my $line = 1 + (substr($_, 0, $-[0]) =~ tr/\n//);
    print "$ARGV:$line: a copy of u8()\n";
  }' || true)
copies=$(printf '%s\n%s' "$copies" "$wrappers" | grep . || true)
if [ -n "$copies" ]; then
  echo "check-sources: copies of in()/u8() (use client/core/dm/texthelpers.h):" >&2
  echo "$copies" | sed 's/^/  /' >&2
  status=1
fi

# Message prefixes and namespaces by library (benchmarks are programs of their own, outside it).
declarations=$(git ls-files --cached --others --exclude-standard -- '*CMakeLists.txt' |
  xargs grep -l 'ORDIX_MESSAGE_PREFIXES' || true)
libraries=$(sources '*.h' '*.cpp' | grep -v '^bench/' | xargs grep -lE 'MessageText[[:space:]]+[A-Za-z0-9_]+[[:space:]]*\{' |
  DECLARATIONS="$declarations" perl -e '
  my (%owner, %prefixes, @out);
  for my $cm (split /\s+/, $ENV{DECLARATIONS}) {
    open(my $fh, "<", $cm) or next; local $/; my $text = <$fh>;
    (my $dir = $cm) =~ s{/?CMakeLists\.txt$}{};
    next unless $text =~ /ORDIX_MESSAGE_PREFIXES\s+([^)]*)\)/;
    for my $p (split /\s+/, $1) {
      next if $p eq "";
      push @out, "the prefix \"$p\" is declared by $owner{$p} and $dir" if exists $owner{$p} && $owner{$p} ne $dir;
      $owner{$p} = $dir; $prefixes{$dir}{$p} = 1;
    }
  }
  my %namespaces;
  while (my $file = <STDIN>) {
    chomp $file;
    my ($lib) = sort { length($b) <=> length($a) } grep { index($file, "$_/") == 0 } keys %prefixes;
    if (!defined $lib) { push @out, "$file: its library declares no ORDIX_MESSAGE_PREFIXES"; next; }
    open(my $fh, "<", $file) or next; local $/; my $text = <$fh>;
    my @stack;
    while ($text =~ /^[ \t]*namespace[ \t]*([\w:]*)[ \t]*\{|^\}[ \t]*\/\/[ \t]*namespace|MessageText\s+\w+\s*\{\s*"([^"]*)"/mg) {
      if (defined $1) { push @stack, $1 eq "" ? "(anonymous)" : $1; next; }
      if (!defined $2) { pop @stack; next; }
      my $id = $2; (my $prefix = $id) =~ s/\..*//s;
      push @out, "$file: \"$id\" does not begin with a prefix of $lib" unless $prefixes{$lib}{$prefix};
      my $ns = join("::", @stack);
      $namespaces{$lib}{$ns eq "" ? "(global)" : $ns}{$file} = 1;
    }
  }
  my %nsOwner;
  for my $lib (sort keys %namespaces) {
    my @ns = sort keys %{$namespaces{$lib}};
    if (@ns > 1) {
      push @out, "$lib declares messages in more than one namespace:",
        map { "  $_: " . join(" ", sort keys %{$namespaces{$lib}{$_}}) } @ns;
    }
    for my $n (@ns) {
      push @out, "the message namespace $n is used by $nsOwner{$n} and $lib" if exists $nsOwner{$n};
      $nsOwner{$n} = $lib;
    }
  }
  print "$_\n" for @out;' || true)
if [ -n "$libraries" ]; then
  echo "check-sources: message ids and namespaces by library:" >&2
  echo "$libraries" | sed 's/^/  /' >&2
  status=1
fi

if [ $status -eq 0 ]; then
  echo "check-sources: no folder include cycle; each settings key written once; dm/ calls nothing of" \
    "registry/; each message id declared once; no module number or code name in client/list and client/shell; in()/u8() defined once;" \
    "each library's message ids under its own prefixes, in one namespace"
fi
exit $status
