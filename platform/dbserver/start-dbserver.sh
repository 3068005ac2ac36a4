#!/usr/bin/env bash
# Starts the project-database server for ./run.sh: uses a server that already answers on
# 127.0.0.1:1122, creates the first account on a first start, then runs the server in the
# foreground. Usage: start-dbserver.sh BIN_DIR
set -euo pipefail
bin=${1:?usage: start-dbserver.sh BIN_DIR}
data="${XDG_DATA_HOME:-$HOME/.local/share}/VelmoraQC/velmoraqc-dbserver/server"

status=0
"$bin/velmoraqc-dbprobe" 127.0.0.1:1122 || status=$?
case $status in
0) echo "The project-database server already runs on 127.0.0.1:1122."; exit 0 ;;
1) echo "Another program uses port 1122; stop it or free the port." >&2; exit 1 ;;
esac

if [ ! -f "$data/accounts.sqlite" ]; then
    if [ ! -t 0 ]; then
        echo "No account yet. Create one with:" >&2
        echo "  $bin/velmoraqc-dbserver --data \"$data\" --add-user LOGIN" >&2
        echo "(it reads the password from standard input: 6 to 24 letters or digits)" >&2
        exit 1
    fi
    suggested=$(id -un)
    [[ "$suggested" =~ ^[A-Za-z0-9_][A-Za-z0-9_.]{0,31}$ ]] || suggested=""
    read -r -p "Login for the project database${suggested:+ [$suggested]}: " login
    login=${login:-$suggested}
    while :; do
        read -r -s -p "Password (6 to 24 letters or digits): " password; echo
        read -r -s -p "Password again: " again; echo
        [ "$password" = "$again" ] && break
        echo "The two passwords differ; try again."
    done
    printf '%s\n' "$password" | "$bin/velmoraqc-dbserver" --data "$data" --add-user "$login"
    unset password again
fi
exec "$bin/velmoraqc-dbserver" --data "$data"
