#!/usr/bin/env bash
# Layering checks run by the build: the cores never include a window header; store, chart,
# export and backup never include a header of the run (measure) or the serial layer (link);
# no folder but app/ includes a header of app/ (the main window and the program's shell sit
# above every other folder). Prints every offending line and fails when there is one.
set -u
src="${1:-$(dirname "$0")/../src}"
falhas=0
informar() { # message, offending lines
  local linhas="$2"
  if [ -n "$linhas" ]; then
    echo "verificar_camadas: $1" >&2
    echo "$linhas" >&2
    falhas=1
  fi
}
nucleos=()
for d in "$src"/*/; do
  pasta=$(basename "$d")
  [ "$pasta" = cli ] && continue
  nucleos+=("$d")
done
# Core files: the .h/.cpp directly in a folder (not in ui/).
arquivos_nucleo() { find "$@" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) ! -name main.cpp; }
informar "a core file includes a window header (windows live in <folder>/ui/)" \
  "$(arquivos_nucleo "${nucleos[@]}" | xargs -r grep -nE '#include[[:space:]]*[<"](QtWidgets/|[a-z]+/ui/|Q(Widget|Dialog|Application|MainWindow|MessageBox|Label|LineEdit|PushButton|ComboBox|TableView|FileDialog|InputDialog|Layout|BoxLayout|GridLayout|Frame|ToolBar|StatusBar|MenuBar|CheckBox|RadioButton|SpinBox|GroupBox|ProgressBar|ScrollArea|Splitter|TextEdit|PlainTextEdit|AbstractButton|HeaderView|Menu)>)')"
for pasta in store chart export backup; do
  [ -d "$src/$pasta" ] || continue
  informar "$pasta/ includes a header of the run or of the serial layer" \
    "$(find "$src/$pasta" -type f \( -name '*.h' -o -name '*.cpp' \) | xargs -r grep -nE '#include[[:space:]]*"(measure|link)/')"
done
for d in "$src"/*/; do
  pasta=$(basename "$d")
  [ "$pasta" = app ] && continue
  informar "$pasta/ includes a header of app/ (app/ sits above every other folder)" \
    "$(find "$d" -type f \( -name '*.h' -o -name '*.cpp' \) | xargs -r grep -nE '#include[[:space:]]*"app/')"
done
exit $falhas
