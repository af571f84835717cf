#!/usr/bin/env bash
# The full bill's spreadsheet recalculated by LibreOffice headless, as a recipient's office suite
# would: every cached figure of the sheet Bill must come back unchanged, and a new rate in the
# cell Labour must move every stage's labour. Slower than gnumeric's check in make test, so it
# runs with the benchmarks. Usage: bench/bill-libreoffice.sh CLI [READBACK_SCRIPT]
set -euo pipefail
cli=$1
readback=${2:-$(dirname "$0")/../tests/bill/billreadback.py}
if ! command -v soffice >/dev/null; then
  echo "LibreOffice recalculation: installing libreoffice-calc"
  sudo_=""; [ "$(id -u)" -eq 0 ] || sudo_=sudo
  $sudo_ apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends libreoffice-calc >/dev/null \
    || { echo "LibreOffice recalculation: libreoffice-calc could not be installed"; exit 0; }
fi
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
# A profile of its own that recalculates every formula of a file it opens.
mkdir -p "$work/profile/user"
cat > "$work/profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
XCU
recalc() {  # FILE OUTDIR: the file opened, recalculated and saved again as XLSX
  soffice -env:UserInstallation="file://$work/profile" --headless --norestore --calc \
    --convert-to xlsx:"Calc MS Excel 2007 XML" --outdir "$2" "$1" >/dev/null 2>&1
}
rooms=()
for row in $(seq 18 35); do rooms+=(--room "$row:$(echo "3.1 + 0.13 * ($row - 18)" | bc):$(echo "2.7 + 0.07 * ($row % 5)" | bc)"); done
"$cli" "${rooms[@]}" boq --format xlsx --output "$work/bill.xlsx"
mkdir -p "$work/out" "$work/labour-out"
# Its stored results zeroed first, so that only a recalculation gives the figures back.
/usr/bin/python3 "$readback" zeroed "$work/bill.xlsx" "$work/zeroed.xlsx"
start=$(date +%s.%N)
recalc "$work/zeroed.xlsx" "$work/out"
end=$(date +%s.%N)
/usr/bin/python3 "$readback" recalc "$work/bill.xlsx" "$work/out/zeroed.xlsx" | sed 's/^/LibreOffice recalculation: every-room bill, figures /'
/usr/bin/python3 "$readback" labour "$work/bill.xlsx" "$work/labour.xlsx" 0.5
recalc "$work/labour.xlsx" "$work/labour-out"
/usr/bin/python3 "$readback" labourcheck "$work/labour-out/labour.xlsx" 0.5 | grep -q '^LABOUR [0-9]' \
  || { echo "LibreOffice recalculation: no labour worked out at the new rate"; exit 1; }
printf 'LibreOffice recalculation: labour at 50 %% followed in every stage; one recalculation %.1f s\n' "$(echo "$end - $start" | bc)"
