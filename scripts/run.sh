#!/usr/bin/env bash
# Starts ScorVO against the local test server.
#
# The program works in ${XDG_DATA_HOME:-~/.local/share}/scorvo: the users' tests (user/my_tests), the
# shared logos (user/logos), each user's preferences and the remembered credentials live there. It
# signs in to the test server at SCORVO_SERVER_HOST:SCORVO_SERVER_PORT (127.0.0.1:7777 when unset). A
# server already listening there is used as it is; otherwise, on this computer, build/bin/scorvo-server
# is started there and stopped again when the program ends. When that server has no account yet, the
# first one is made: at a terminal the name and password are asked for (the password without echo);
# without one, the name comes from SCORVO_NEW_USER and the password from standard input.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/bin"
data="${XDG_DATA_HOME:-$HOME/.local/share}/scorvo"
host="${SCORVO_SERVER_HOST:-127.0.0.1}"
port="${SCORVO_SERVER_PORT:-7777}"

# The program takes another value as its own default port, and would look for the server elsewhere.
if ! [[ "$port" =~ ^[0-9]{1,5}$ ]] || [ "$((10#$port))" -lt 1 ] || [ "$((10#$port))" -gt 65535 ]; then
    echo "run.sh: SCORVO_SERVER_PORT must be a port number from 1 to 65535, not '$port'" >&2
    exit 1
fi
port="$((10#$port))"
# The address a server started here listens on; none for a server on another computer.
case "$host" in
localhost) bind=127.0.0.1 ;;
127.* | ::1) bind="$host" ;;
*) bind="" ;;
esac

if [ ! -x "$bin/scorvo" ] || [ ! -x "$bin/scorvo-server" ]; then
    echo "run.sh: build the program first: cmake -S . -B build -G Ninja && cmake --build build" >&2
    exit 1
fi

server_listening() {
    (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null
}

make_first_account() {
    if [ -n "$("$bin/scorvo-server" list-users)" ]; then
        return 0
    fi
    echo "The test server has no account yet."
    if [ -t 0 ]; then
        local name=""
        until [ -n "$name" ] && "$bin/scorvo-server" add-user "$name"; do
            read -r -p "User name for the first account: " name
        done
    elif [ -n "${SCORVO_NEW_USER:-}" ]; then
        "$bin/scorvo-server" add-user "$SCORVO_NEW_USER"
    else
        echo "Add one with: $bin/scorvo-server add-user NAME" \
            "(or run this script with SCORVO_NEW_USER=NAME and the password on standard input)."
    fi
}

# The users' scans, results and credentials are for their owner's eyes only.
(umask 077 && mkdir -p "$data/user/my_tests" "$data/user/logos")

server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
}
trap stop_server EXIT

if server_listening; then
    echo "Using the test server already listening on $host:$port."
elif [ -z "$bind" ]; then
    echo "run.sh: no test server is listening on $host:$port" >&2
    exit 1
else
    make_first_account
    "$bin/scorvo-server" --bind "$bind" --port "$port" &
    server_pid=$!
    for _ in $(seq 1 100); do
        if server_listening; then
            break
        fi
        if ! kill -0 "$server_pid" 2>/dev/null; then
            server_pid=""
            echo "run.sh: the test server did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    if ! server_listening; then
        echo "run.sh: the test server is not listening on $host:$port" >&2
        exit 1
    fi
fi

cd "$data"
status=0
"$bin/scorvo" "$@" || status=$?
exit "$status"
