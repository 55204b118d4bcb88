#!/usr/bin/env bash
# Fails when a lower layer of src/ includes a header of a higher one: root -> features -> core -> ecs -> engine, and
# services, the lowest feature, reach no other feature.
set -euo pipefail
cd "$(dirname "$0")/../src"

status=0
check() {  # check LAYER ALLOWED...: every project include in LAYER names one of the allowed top folders
    local layer=$1
    shift
    local allowed
    allowed=$(IFS='|'; echo "$*")
    local found
    found=$(grep -rnE '^#include "[a-z_]+/' "$layer" | grep -vE "#include \"($allowed)/" || true)
    if [ -n "$found" ]; then
        echo "$layer reaches above itself:"
        echo "$found"
        status=1
    fi
}

check engine engine
check ecs ecs engine
check core core ecs engine
check services services core ecs engine
for feature in game ui ads meta; do
    check "$feature" game ui ads meta services core ecs engine
done
exit $status
