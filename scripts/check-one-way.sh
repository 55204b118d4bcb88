#!/usr/bin/env bash
# Fails on a form that docs/architecture.md's "One way for each thing" rules out, naming the file, the line and the
# way to write it instead. Each rule reads the project's own sources (src/, tests/, tools/, benchmarks/) as text; the
# file that holds the one named form is left out of its own rule.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
report() {  # report WHAT FOUND: prints the broken rule and its places, and marks the run failed
    if [ -n "$2" ]; then
        echo "$1:"
        echo "$2"
        status=1
    fi
}

sources() {  # sources [EXCLUDED...]: the C++ files git knows, less the excluded ones
    git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'benchmarks/*.cpp' \
        'benchmarks/*.h' | grep -vxF -f <(printf '%s\n' "$@" /dev/null)
}

# Lines of FILES where the Perl pattern PATTERN matches, matched across line ends; each place is the file and the
# line the match starts on.
matches() {  # matches PATTERN FILES...
    local pattern=$1
    shift
    [ $# -gt 0 ] || return 0
    perl -0777 -ne '
        my $file = $ARGV;
        while (/'"$pattern"'/gs) {
            my $line = 1 + (substr($_, 0, $-[0]) =~ tr/\n//);
            my $text = $&;
            $text =~ s/\s+/ /g;
            print "$file:$line: $text\n";
        }' "$@"
}

# A matcher's list: the braces of AllOf({...}) or MakeAllOf({...}), with no brace inside.
list='(?:Matcher::MakeAllOf|Matcher::AllOf|\.AllOf)\(\s*\{[^{}]*\}\s*\)'

mapfile -t all < <(sources)
mapfile -t outside_units < <(sources src/game/units/model/unit_services.cpp)
# The core, below the features, cannot see the money helpers, so its battlefield restore names the starter pile.
mapfile -t outside_money < <(sources src/game/base/money/money_stacks.h | grep -v '^src/core/\|^src/ecs/\|^src/engine/')
mapfile -t outside_geometry < <(sources src/core/tools/game_tools_geometry.cpp | grep -v '^src/engine/\|^tests/engine/')
mapfile -t outside_current_game < <(sources src/core/common/current_game.h)
mapfile -t outside_utf8 < <(sources src/engine/core/utf8.cpp)
# The engine knows no contexts, so it builds its matchers and calls its walks by their own names; the generator
# writes each context's matcher class on top of the engine's.
mapfile -t outside_engine < <(sources tools/codegen/generate.cpp | grep -v '^src/engine/\|^tests/engine/\|^benchmarks/engine/')

report "The living enemies are units::LivingEnemies() (game/units/model/unit_services.h)" \
    "$(matches "$list" "${outside_units[@]}" | grep -E 'GameMatcher::Enemy\b' | grep -E 'GameMatcher::Alive\b' || true)"

report "A collector's coins narrow money::CollectableCoins() (game/base/money/money_stacks.h)" \
    "$(matches 'NoneOf\(\s*\{[^{}]*\}\s*\)' "${outside_money[@]}" | grep -E 'GameMatcher::StarterMoney\b' |
        grep -E 'GameMatcher::ChestMoney\b' | grep -E 'GameMatcher::MoneyUncollectable\b' || true)"

report "A counted coin stack is one of money::HeroStacks, StarterStacks or ChestStacks (game/base/money/money_stacks.h)" \
    "$(matches "$list" "${outside_money[@]}" | grep -E 'GameMatcher::Stack\b' |
        grep -E 'GameMatcher::(Gold|Silver|StarterMoney|ChestMoney|GoldMoneyStack|SilverMoneyStack|Count)\b' || true)"

# By hand over the axes, over a vector in the ground plane, or by the library over a difference.
report "A squared distance is GameTools::GetSqrDistance or GetFlatSqrDistance (core/tools/game_tools_geometry.h)" \
    "$(matches '\b(\w+)\.x \* \1\.x \+ \1\.y \* \1\.y \+ \1\.z \* \1\.z\b|\b(\w+)\.x\s*\*\s*\2\.x\s*\+\s*\2\.z\s*\*\s*\2\.z\b|\b(d[xyz]) \* \3 \+ d[xyz] \* d[xyz]\b|\b(?:const )?(?:engine::)?Vec3 (\w+) = [^;]+ - [^;]+;[^;]*;?\s*[^\n]*glm::dot\(\4, \4\)|\bglm::dot\(\s*(\w[\w.]*(?:\(\))?\s*-\s*\w[\w.]*(?:\(\))?)\s*,\s*\5\s*\)|\bglm::length2\(\s*\w[\w.]*(?:\([^()]*\))?\s*-' \
        "${outside_geometry[@]}" || true)"

report "A point over a zone is GameTools::IsInFlatArea or IsInArea (core/tools/game_tools_geometry.h)" \
    "$(matches '\.center\.([xyz]) - \w+\.extents\.\1 <' "${outside_geometry[@]}" || true)"

report "The first game level is OnFirstGameLevel(game) (core/common/current_game.h)" \
    "$(matches 'GameLevelNumber\((?:[^()]|\([^()]*\))*\) (?:== 0|< 1|<= 0)\b' "${outside_current_game[@]}" || true)"

# The byte forms of UTF-8 by hand: a continuation byte tested or counted, a byte told lead or continuation by its
# range or by a binary literal, the bits of a code point gathered from continuation bytes, a lead or continuation
# byte built.
utf8_tested='0x[Cc]0\)\s*[!=]=\s*0x80\b|>>\s*6\s*\)\s*[!=]=\s*(?:0x0?)?2\b|&\s*0x[CcEeFf][08]\s*\)\s*[!=]=\s*0x[8CcEeFf]0\b'
utf8_ranged='[<>]=?\s*0x[CcEeFf]0\b|\b0x[CcEeFf]0\s*[<>]|\b0b(?:1{1,5}0{3,7}|0*1{5,6})\b'
utf8_gathered='<<\s*6\b[^;]*&\s*0x(?:3[Ff]|1[Ff])\b|&\s*0x(?:3[Ff]|1[Ff])\b[^;]*<<\s*6\b'
utf8_built='\b0x(?:80|[CcEeFf]0)\s*[|+]\s*\('
report "Text is decoded by engine::DecodeUtf8 and encoded by engine::EncodeUtf8, and its letters are DecodeUtf8(text).size() (engine/core/utf8.h)" \
    "$(matches "$utf8_tested|$utf8_ranged|$utf8_gathered|$utf8_built" "${outside_utf8[@]}" || true)"

report "A combined matcher is built by its context's matcher class, GameMatcher::AllOf({...}) (scripts/respell-one-way.sh rewrites it)" \
    "$(matches '\bMatcher::Make(?:AllOf|AnyOf)\(' "${outside_engine[@]}" || true)"

report "A group is walked as Members(...), FirstMember(...) and MemberCount(...), found by their arguments (scripts/respell-one-way.sh rewrites it)" \
    "$(matches '\bengine::ecs::(?:Members|MemberCount|FirstMember)\b' "${outside_engine[@]}" || true)"

# A vector's type, with one level of template arguments inside.
vector='std::vector<[^;<>]*(?:<[^;<>]*>[^;<>]*)*>'
# A walk held as a vector, declared from one or handed back by a helper declared to return one. MemberList no longer
# converts, so the compiler stops most of these too; this names the one way.
report "A walk is held as it comes, const auto members = Members(...), and a helper returns it as it is; none is made a std::vector" \
    "$(matches "$vector"'\s*(?:\w+\s*)?[=({]\s*Members\(|'"$vector"'\s+\w+\([^;{}]*\)\s*(?:const\s*)?\{\s*return\s+Members\(' \
        "${all[@]}" || true)"

# A walk's entities copied into a vector by iterators: into a vector of entities from anything, or into any vector
# (built, deduced, assigned or added to) from a name that holds a walk.
walks_copied() {  # walks_copied FILES...
    [ $# -gt 0 ] || return 0
    perl -0777 -ne '
        my $text = $_;
        my %walks;
        $walks{$1} = 1 while $text =~ /\b(\w+)\s*(?:=\s*|[({]\s*)(?:engine::ecs::)?Members\(/g;
        $walks{$1} = 1 while $text =~ /\bMemberList<[^;<>]*>&{0,2}\s+(\w+)\b/g;
        my $names = join("|", map { quotemeta } sort keys %walks);
        my @forms = (qr/std::vector<\s*(?:\w+::)*\w*Entity\s*>\s*(?:\w+\s*)?[({](?:[^;{}]*\bc?begin\(\)|\s*std::c?begin\()/);
        if ($names ne "") {
            my $walk = qr/(?:std::c?begin\(\s*(?:$names)\s*\)|\b(?:$names)\s*\.\s*c?begin\(\))/;
            push @forms, qr/std::vector\b(?:<[^;]*?>)?\s*(?:\w+\s*)?[({]\s*$walk/,
                qr/\w\s*=\s*\{\s*$walk/, qr/\.\s*(?:assign|insert)\s*\((?:[^;()]|\([^()]*\))*?$walk/;
        }
        for my $form (@forms) {
            while ($text =~ /$form/g) {
                my $line = 1 + (substr($text, 0, $-[0]) =~ tr/\n//);
                (my $what = $&) =~ s/\s+/ /g;
                print "$ARGV:$line: $what\n";
            }
        }' "$@"
}

report "A walk is never copied into a std::vector by its iterators either; it is held as it comes, const auto members = Members(...)" \
    "$(walks_copied "${all[@]}" | sort -u || true)"

# Only the helpers of tests/root/driver_test_support.h start a returning player in a test.
mapfile -t tests_outside_rows < <(sources tests/root/driver_test_support.h | grep '^tests/')
report "A test starts a returning player with driver_test::StartOnRow, or RestartOnRow (RestartOnRowAtTheMenu) on a running game (tests/root/driver_test_support.h)" \
    "$(matches '\bRestartAsReturningPlayer\s*\(' "${tests_outside_rows[@]}" || true)"

report "A file that includes ecs/ecs.h has the walks from it, not from engine/ecs/members.h as well (scripts/respell-one-way.sh rewrites it)" \
    "$(matches '(?m)\A(?=[\s\S]*^#include "ecs\/ecs\.h"$)[\s\S]*?\K^#include "engine\/ecs\/members\.h"$' "${outside_engine[@]}" || true)"

# The kinds that behaviours state for themselves (engine/scene/behaviour.h), found without a run-time type test.
stated_kinds=$(perl -ne 'print "$1\n" if /static constexpr StatedKind<(\w+)> kKind/' $(git ls-files 'src/*.h') </dev/null |
    paste -sd '|')
report "A behaviour of a kind it states is found by BehaviourAs<T> or GetBehaviour<T> (engine/scene/behaviour.h), not by dynamic_cast" \
    "$(matches 'dynamic_cast<\s*(?:const\s+)?(?:engine::)?(?:render::)?(?:'"$stated_kinds"')\s*\*\s*>' "${all[@]}" || true)"

# The matchers a rule makes on its every pass, each place with the rule and its member: in a member of a class or
# struct that runs each frame (an execute system) other than its constructor, whether the member is defined inside
# the class or outside it (Rule::Execute() in its own file, or a helper the pass calls), or in the body of an
# every-frame row. A reactive rule's pass runs on an event and may walk by a matcher it makes there.
matchers_in_passes() {  # matchers_in_passes FILES...
    [ $# -gt 0 ] || return 0
    local rules
    rules=$(perl -0777 -ne '
        print "$1\n" while /\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:[^;{]*(?:\bpublic\s+)?\b(?:engine::ecs::)?IExecuteSystem\b/g' \
        "$@" | sort -u | paste -sd '|')
    RULES=$rules perl -0777 -ne '
        my $made = qr/\b\w*Matcher::(?:AllOf|AnyOf|NoneOf)\(|\.(?:AllOf|AnyOf|NoneOf)\(/;
        my $braces = qr/(\{(?:[^{}]++|(?-1))*\})/;
        my $rules = $ENV{RULES};
        my $text = $_;
        my $place = sub {
            my ($at, $what) = @_;
            my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
            print "$ARGV:$line: $what makes a matcher\n";
        };
        while ($text =~ /\b(?:class|struct)\s+(\w+)[^;{]*(?:\bpublic\s+)?\b(?:engine::ecs::)?IExecuteSystem\b[^;{]*($braces)/gs) {
            my ($class, $body, $bodyAt) = ($1, $2, $-[2]);
            while ($body =~ /(~?\w+)\s*\([^;{}]*\)\s*(?:const\s*)?(?:override\s*)?(?:final\s*)?(?::\s*\w[^;]*?)?($braces)/gs) {
                my ($name, $method, $methodAt) = ($1, $3, $-[3]);
                next if $name eq $class;
                while ($method =~ /$made/g) { $place->($bodyAt + $methodAt + $-[0], "${class}::$name"); }
            }
        }
        if ($rules ne "") {
            while ($text =~ /\b($rules)::(~?\w+)\s*\([^;{}]*\)\s*(?:const\s*)?(?::\s*\w[^;]*?)?($braces)/gs) {
                my ($class, $name, $method, $methodAt) = ($1, $2, $3, $-[3]);
                next if $name eq $class;
                while ($method =~ /$made/g) { $place->($methodAt + $-[0], "${class}::$name"); }
            }
        }
        while ($text =~ /\bEveryFrameRule>\s*\([^{]*?\[[^\]]*\]\s*(?:\([^()]*\))?\s*($braces)/gs) {
            my ($body, $at) = ($1, $-[1]);
            while ($body =~ /$made/g) { $place->($at + $-[0], "an every-frame row"); }
        }' "$@"
}

report "A rule that runs every frame makes its matchers once, in its constructor, and keeps them (or the group they find)" \
    "$(matchers_in_passes "${all[@]}" || true)"

exit $status
