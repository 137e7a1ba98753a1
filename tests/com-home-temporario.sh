#!/usr/bin/env bash
# Runs a test with HOME and the XDG folders inside a fresh temporary folder,
# so no test ever touches the user's data or configuration.
set -u
tmp=$(mktemp -d /tmp/orvalis-test.XXXXXX)
export HOME="$tmp/home"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_DOCUMENTS_DIR="$HOME/Documentos"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_DOCUMENTS_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export ORVALIS_TESTE=1
"$@"
rc=$?
rm -rf "$tmp"
exit $rc
