#!/usr/bin/env bash
# Holds scripts/check-one-way.sh to the forms it must refuse: each case of tests/one_way/planted_forms.txt is
# planted alone in a scratch tree with a copy of the check, which must fail there with the rule the case names, or
# pass for a case written the one way.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each case becomes a folder: its expectation in `expect`, its files under `tree/`.
perl -ne '
    BEGIN { $root = shift @ARGV; $n = 0; }
    if (/^## case: (.*)$/) { $case = sprintf("%s/%02d", $root, ++$n); system("mkdir", "-p", "$case/tree"); open(my $f, ">", "$case/name"); print $f "$1\n"; close $f; undef $out; next; }
    if (/^## expect: (.*)$/) { open(my $f, ">", "$case/expect"); print $f "$1\n"; close $f; next; }
    if (/^## file: (.*)$/) { my $path = "$case/tree/$1"; (my $dir = $path) =~ s{/[^/]*$}{}; system("mkdir", "-p", $dir); open($out, ">", $path) or die "$path: $!"; next; }
    print $out $_ if defined $out;
' "$scratch" tests/one_way/planted_forms.txt

failed=0
cases=0
for case in "$scratch"/*/; do
    cases=$((cases + 1))
    name=$(cat "$case/name")
    expect=$(cat "$case/expect")
    mkdir -p "$case/tree/scripts"
    cp scripts/check-one-way.sh "$case/tree/scripts/"
    git -C "$case/tree" init -q
    git -C "$case/tree" add -A
    rc=0
    output=$("$case/tree/scripts/check-one-way.sh" 2>&1) || rc=$?
    if [ "$expect" = pass ]; then
        if [ $rc -ne 0 ]; then
            echo "refused a form written the one way ($name):"
            echo "$output"
            failed=1
        fi
    elif [ $rc -ne 1 ] || ! grep -qF -- "$expect" <<<"$output"; then
        echo "did not refuse $name with \"$expect\" (exit $rc):"
        echo "$output"
        failed=1
    fi
done
[ $cases -gt 0 ] || { echo "no cases read from tests/one_way/planted_forms.txt"; exit 1; }
exit $failed
