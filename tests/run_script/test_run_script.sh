#!/usr/bin/env bash
# scripts/run.sh with SCORVO_SERVER_PORT set, no terminal and a data folder of its own: it makes the
# first account from SCORVO_NEW_USER and standard input, starts the test server on that port, starts
# the program in the data folder while the server listens there, and stops the server afterwards.
# The script runs from a copy of the source tree whose build/bin holds the real server and a
# stand-in for the program that records what it finds and ends at once.
set -euo pipefail

source_dir="$1"
server="$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
mkdir -p "$root/scripts" "$root/build/bin"
cp "$source_dir/scripts/run.sh" "$root/scripts/run.sh"
ln -s "$server" "$root/build/bin/scorvo-server"
cat >"$root/build/bin/scorvo" <<'STANDIN'
#!/usr/bin/env bash
{
    pwd
    echo "${SCORVO_SERVER_PORT:-}"
    if (exec 3<>"/dev/tcp/127.0.0.1/${SCORVO_SERVER_PORT:-7777}") 2>/dev/null; then
        echo listening
    else
        echo silent
    fi
} >"$SCORVO_TEST_REPORT"
STANDIN
chmod +x "$root/build/bin/scorvo"

listening() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Below the system's range of ephemeral ports (32768 up), which the other tests' connections take as
# their own side: a port free of listeners there can still be taken when the server binds it.
free_port() {
    local candidate
    for _ in $(seq 1 50); do
        candidate=$((20000 + RANDOM % 12000))
        if ! listening "$candidate"; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

fail() {
    echo "FAIL ($case_name): $*"
    echo "--- run.sh said:"
    cat "$work/out" || true
    exit 1
}

# One start of run.sh against a server it has to start on a free port; $1 names the case, the
# rest are the environment's settings for it (such as SCORVO_SERVER_HOST=localhost).
run_case() {
    case_name="$1"
    shift
    local port status=0
    port="$(free_port)" || { echo "no free port found"; exit 1; }
    rm -rf "${work:?}/home" "${work:?}/data" "${work:?}/report"
    mkdir -p "$work/home" "$work/data"
    printf '%s\n' 'first secret' |
        env "$@" HOME="$work/home" XDG_DATA_HOME="$work/data" SCORVO_SERVER_PORT="$port" \
            SCORVO_NEW_USER=ana SCORVO_TEST_REPORT="$work/report" \
            setsid -w "$root/scripts/run.sh" >"$work/out" 2>&1 || status=$?

    [ "$status" -eq 0 ] || fail "run.sh ended with $status"
    [ -f "$work/report" ] || fail "the program was not started"
    local report
    mapfile -t report <"$work/report"
    [ "${report[0]}" = "$work/data/scorvo" ] || fail "the program started in ${report[0]}, not $work/data/scorvo"
    [ "${report[1]}" = "$port" ] || fail "the program was given port '${report[1]}', not $port"
    [ "${report[2]}" = listening ] || fail "no server listened on port $port while the program ran"
    local users
    users="$(HOME="$work/home" XDG_DATA_HOME="$work/data" "$server" list-users | cut -f1)"
    [ "$users" = ana ] || fail "the first account is '$users', not ana"
    if listening "$port"; then
        fail "the server started by run.sh still listens on $port"
    fi
    echo "PASS ($case_name): run.sh started the server on port $port for the program and stopped it afterwards"
}

run_case "host unset"
run_case "localhost" SCORVO_SERVER_HOST=localhost
