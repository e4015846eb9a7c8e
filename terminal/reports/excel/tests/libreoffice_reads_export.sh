#!/bin/sh
# LibreOffice converts an exported worksheet to CSV; the texts (GBK in the file) and the numbers
# must come back as written. Exits 77 (skipped) when LibreOffice is not installed.
# Usage: libreoffice_reads_export.sh SAMPLE_WRITER
set -u
office=$(command -v soffice || command -v libreoffice) || exit 77

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
"$1" "$work/export.xls" || exit 1

# The file carries no code page: LibreOffice takes the one of the Chinese locale (936) for its
# 8-bit text. Text cells are quoted in the CSV, numbers are not, so the cell kinds show too.
LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 timeout 120 "$office" \
    -env:UserInstallation="file://$work/profile" --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false' \
    --outdir "$work" "$work/export.xls" >"$work/convert.log" 2>&1
if [ ! -f "$work/export.csv" ]; then
    echo "LibreOffice did not convert the file:"
    cat "$work/convert.log"
    exit 1
fi

cat >"$work/expected.csv" <<'CSV'
"商品名称","数量","金额","日期"
"可口可乐 330ml","3",1.25,"2026-03-04"
"康师傅红烧牛肉面",,-12.5,"2026-03-05"
CSV
tr -d '\r' <"$work/export.csv" >"$work/actual.csv"
diff -u "$work/expected.csv" "$work/actual.csv"
