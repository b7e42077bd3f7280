#!/usr/bin/env bash
# Starts the local test server (when built) and the program from the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
server_pid=""
if [ -x build/bin/scorvo-server ]; then
    build/bin/scorvo-server &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true' EXIT
fi
build/bin/scorvo "$@"
