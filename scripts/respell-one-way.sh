#!/usr/bin/env bash
# Rewrites the mechanical spellings that docs/architecture.md settles into the one it names, in place, over the
# files git knows outside the engine (which knows no contexts): a combined matcher is built by its context's matcher
# class, GameMatcher::AllOf({...}) and UiMatcher::AnyOf({...}) rather than Matcher::MakeAllOf({...}); a group is
# walked, counted and searched as Members(...), MemberCount(...) and FirstMember(...), which the arguments find,
# rather than with engine::ecs:: written out or brought in by a using-declaration; and a file that includes
# ecs/ecs.h, which brings those functions, does not include engine/ecs/members.h as well. Running it again changes
# nothing, so it can follow any merge; scripts/check-one-way.sh fails on what it would rewrite. Run clang-format
# over the files it changed afterwards, as the shorter names may let lines join.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
    'benchmarks/*.cpp' 'benchmarks/*.h' | grep -v '^src/engine/\|^tests/engine/\|^benchmarks/engine/')
[ ${#files[@]} -gt 0 ] || exit 0

# A matcher made from a list names its context by the first context matcher in the list; a list that names none
# (only other matchers or variables) is left for a reader to spell.
perl -0777 -pi -e '
    s{((?<!\w)(?:engine::ecs::)?Matcher::Make(AllOf|AnyOf)\((\s*\{([^{}]*)\}))}{
        my ($all, $kind, $list, $items) = ($1, $2, $3, $4);
        $items =~ /\b(Adv|Analytic|Audio|Game|Input|Level|Meta|State|Ui)Matcher::/
            ? "$1Matcher::$kind($list" : $all
    }ge;
    s{\bengine::ecs::(Members|MemberCount|FirstMember)\(}{$1(}g;
    s{^[ \t]*using engine::ecs::(?:Members|MemberCount|FirstMember);\n}{}mg;
    s{^#include "engine/ecs/members\.h"\n}{}m if /^#include "ecs\/ecs\.h"$/m;
' "${files[@]}"
