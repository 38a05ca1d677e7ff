# wine.sh: how the Windows build's scripts start 64-bit Wine (sourced):
# "${wine[@]}" PROGRAM ARGS... and $wineserver, quiet, without the .NET and HTML
# engines. Debian's wine64 package keeps its programs off PATH.
#
# That package has no preloader to reserve the addresses Wine maps at fixed
# places before the system's address randomisation hands them out, so now
# and then a start fails with "failed to map the shared user data" (status
# 1 and, with WINEDEBUG=-all, no word at all). With randomisation off for
# Wine's own process the addresses are always free. Where the system will
# not turn it off (setarch -R refused), Wine starts as it is. setarch
# becomes Wine in the same process, so a background start's $! is Wine's.
wineserver=/usr/lib/wine/wineserver64
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=(/usr/lib/wine/wine64)
if setarch "$(uname -m)" -R true 2>/dev/null; then wine=(setarch "$(uname -m)" -R "${wine[@]}"); fi
