#!/usr/bin/env bash
# Fails when a lower layer of src/ includes a header of a higher one: driver -> root -> features -> core -> ecs ->
# engine.
# Among the features: the village (meta) sees the game, the interface (ui) sees the game, adverts (ads) stand
# apart, and all may use the local services.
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
check game game services core ecs engine
check ui ui game services core ecs engine
check ads ads services core ecs engine
check meta meta game services core ecs engine
# The headless driver is a library of its own above the root, which the game never links.
found=$(grep -rn '^#include "driver/' root --exclude-dir=driver || true)
if [ -n "$found" ]; then
    echo "root reaches into the driver:"
    echo "$found"
    status=1
fi
exit $status
