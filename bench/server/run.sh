#!/bin/sh
# Floods of logins and connections against scorvo-server, with its default limits and with the
# connection limits raised; prints the figures of docs/reliability.md. Not part of CI.
#   bench/server/run.sh BUILD_DIR [PORT]
# BUILD_DIR is configured with -DSCORVO_BENCH=ON. The server listens on 127.0.0.1:PORT (default
# 7730) and keeps its data in a temporary folder; both are gone when the script ends.
set -eu
build=$1
port=${2:-7730}
# A descriptor per connection on both sides.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
"$build/bin/server_flood" --server "$build/bin/scorvo-server" --port "$port"
"$build/bin/server_flood" --server "$build/bin/scorvo-server" --port "$port" --raised-caps
