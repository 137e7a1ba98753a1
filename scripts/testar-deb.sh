#!/usr/bin/env bash
# Builds the Debian package with `make deb`, installs it with apt, runs the installed
# programs from the PATH, removes it and checks that none of its files is left behind.
# Needs root (or sudo) for apt. Usage: scripts/testar-deb.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# apt waits for a lock another process holds, up to two minutes.
apt_() { $SUDO apt-get -o DPkg::Lock::Timeout=120 -y -q "$@"; }

echo "== make deb"
make --no-print-directory deb BUILD="$BUILD" > "$BUILD/make-deb.log" 2>&1 || {
  tail -30 "$BUILD/make-deb.log"; exit 1; }
versao=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
deb="$BUILD/orvalis_${versao}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FALHOU: $deb não foi gerado"; exit 1; }
echo "pacote: $deb ($(du -k "$deb" | cut -f1) KiB; instalado: $(dpkg-deb -f "$deb" Installed-Size) KiB)"
echo "versão: $(dpkg-deb -f "$deb" Version)"
echo "dependências: $(dpkg-deb -f "$deb" Depends)"
echo "arquivos:"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {t = $3; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, "");
                                      print "  " $0 " (" t " bytes)"}'

if dpkg-query -W -f='${Status}' orvalis 2>/dev/null | grep -q 'install ok installed'; then
  echo "FALHOU: orvalis já está instalado nesta máquina; remova-o antes"; exit 1
fi
echo "== apt install ./$(basename "$deb")"
apt_ install "./$deb" 2>&1 | grep -E -A1 '^(Setting up|Unpacking|The following NEW)' | grep -v '^--' || true
arquivos=$(dpkg -L orvalis | while read -r f; do [ -f "$f" ] && echo "$f"; done)

falhou=0
cd /tmp
echo "== programas a partir do PATH ($(command -v orvalis))"
orvalis-cli --help 2>&1 | head -3 | sed 's/^/  /' || falhou=1
orvalis-cli --help > /dev/null 2>&1 || { echo "FALHOU: orvalis-cli --help"; falhou=1; }
v=$(orvalis --version 2>&1) || { echo "FALHOU: orvalis --version"; falhou=1; }
echo "  orvalis --version: $v"
echo "$v" | grep -q "$versao" || { echo "FALHOU: a versão não é $versao"; falhou=1; }
home=$(mktemp -d)
HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
  orvalis-cli modelos | sed 's/^/  modelos: /' || falhou=1
man -w orvalis-cli > /dev/null 2>&1 && echo "  man orvalis-cli: $(man -w orvalis-cli)" || true
rm -rf "$home"
cd - > /dev/null

echo "== apt remove orvalis"
apt_ remove orvalis 2>&1 | grep -E '^(Removing|The following packages will be REMOVED)' || true
restos=0
for f in $arquivos; do
  if [ -e "$f" ]; then echo "FALHOU: ficou $f"; restos=1; fi
done
for d in /usr/share/orvalis; do
  if [ -e "$d" ]; then echo "FALHOU: ficou $d"; restos=1; fi
done
if dpkg-query -W -f='${Status}' orvalis 2>/dev/null | grep -q 'installed'; then
  echo "FALHOU: o pacote continua instalado"; restos=1
fi
[ $restos -eq 0 ] && echo "nenhum arquivo do pacote ficou ($(echo "$arquivos" | wc -l) removidos)"
if [ $falhou -ne 0 ] || [ $restos -ne 0 ]; then exit 1; fi
echo "OK"
