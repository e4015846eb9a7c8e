#!/usr/bin/env bash
# Installs what is needed, builds, creates the demo store when it is missing, and starts the
# terminal on it. The demo's program folder is build/demo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"

home="$root/build/demo"
mkdir -p "$home"
if [ ! -f "$home/store.db" ]; then
  hardid="$(TILLFRONT_HOME="$home" "$root/build/terminal/identity/tillfront-hardid")"
  "$root/build/terminal/schema/tillfront-store" create "$home/store.db" --demo "$hardid"
fi
if [ ! -f "$home/Link.ini" ]; then
  # Receipts go to outputp.txt in the demo folder instead of a printer port.
  printf '[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\nisusb=0\r\nPrintername=\r\n' > "$home/Link.ini"
fi
# Started as on a Chinese desktop: the framework's own buttons and menus speak Chinese. Qt takes
# the language from the environment, so the locale need not be generated on this machine.
LC_ALL=zh_CN.UTF-8 TILLFRONT_HOME="$home" exec "$root/build/terminal/app/tillfront"
