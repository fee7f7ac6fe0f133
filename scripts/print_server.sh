#!/usr/bin/env bash
# Starts a private CUPS server in folder $1 for the print tests: its own configuration, spool and
# socket, no network, one PDF queue "quintaral-pdf" as its default printer whose every job's
# PDF lands in $1/out/job.pdf, and a second one, "quintaral-second", writing $1/out/second.pdf.
# Prints the server's pid; stop it with kill.
set -euo pipefail
dir=$1
mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,out}
mkdir -m 700 -p "$dir/run"
# The filters run as lp and must reach the spool; only the owner reaches the socket.
chmod 711 "$dir"
chown root:lp "$dir/spool" "$dir/spool/tmp" 2>/dev/null || true
chmod 1770 "$dir/spool/tmp"

cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
FileDevice Yes
CONF
cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/run/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
pid=$!
trap 'kill "$pid"' ERR
export CUPS_SERVER=$dir/run/cups.sock
for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.1; done
# lpadmin warns on every queue made from a PPD that drivers are deprecated: that notice alone is
# dropped, every other word of it reaches the caller's error output.
admin() {
    local said
    if ! said=$(lpadmin "$@" 2>&1); then
        echo "lpadmin $*: $said" >&2
        return 1
    fi
    grep -v 'deprecated' <<<"$said" >&2 || true
}
admin -p quintaral-pdf -E -v "file://$dir/out/job.pdf" \
    -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
admin -d quintaral-pdf
# A second queue, for the printer a user picks in the print dialog.
admin -p quintaral-second -E -v "file://$dir/out/second.pdf" \
    -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
echo "$pid"
