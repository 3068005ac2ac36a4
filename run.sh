#!/usr/bin/env bash
# Installs what is missing, builds everything into build/, makes sure our project-database server
# answers on 127.0.0.1:1122 (starting it when nothing does) and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

bin=build/bin
address=127.0.0.1:1122
data="${XDG_DATA_HOME:-$HOME/.local/share}/VelmoraQC/velmoraqc-dbserver/server"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display. Start the program under a virtual one:  xvfb-run -a $0 $*" >&2
    exit 1
fi

probe() { "$bin/velmoraqc-dbprobe" "$address" && return 0 || return $?; }
state=0; probe || state=$?
if [ "$state" -eq 1 ]; then
    echo "Another program holds $address; stop it or set ServerPort in ~/.config/VelmoraQC/VelmoraQC-3.1.ini." >&2
    exit 1
elif [ "$state" -eq 2 ]; then
    mkdir -p "$data"
    "$bin/velmoraqc-dbserver" --data "$data" >>"$data/server.log" 2>&1 &
    server=$!
    trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
    for _ in $(seq 20); do probe && break; sleep 0.5; done
    probe || { echo "The project-database server did not start; see $data/server.log" >&2; exit 1; }
fi

# A first start has no account yet: make one (its password is typed here, never stored in clear).
# (A server that was running already is only asked about when it uses the same data folder.)
accounts=$(sqlite3 "$data/accounts.sqlite" "SELECT COUNT(*) FROM Account" 2>/dev/null || echo 0)
if [ "$accounts" = 0 ] && { [ -n "${server:-}" ] || [ -f "$data/accounts.sqlite" ]; }; then
    login=$(id -un)
    [[ "$login" =~ ^[A-Za-z0-9_][A-Za-z0-9_.]*$ ]] || login=""
    if [ ! -t 0 ]; then
        echo "The server has no account yet. Add one, then start again:" >&2
        echo "  $bin/velmoraqc-dbserver --data \"$data\" --add-user ${login:-LOGIN}" >&2
        exit 1
    fi
    read -r -p "New login for the project-database server [${login}]: " answer
    login=${answer:-$login}
    read -r -s -p "Password (6 to 24 letters or digits): " password; echo
    read -r -s -p "Password again: " again; echo
    [ "$password" = "$again" ] || { echo "The passwords differ." >&2; exit 1; }
    printf '%s\n' "$password" | "$bin/velmoraqc-dbserver" --data "$data" --add-user "$login"
    unset password again
fi

code=0
"$bin/velmoraqc" "$@" || code=$?
exit "$code"
