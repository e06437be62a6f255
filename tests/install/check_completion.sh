#!/usr/bin/env bash
# The bash completion made at build time, sourced as bash-completion would load it and
# driven as bash drives it (COMP_LINE up to COMP_POINT): each line of the table, with the
# words offered for its last word.
#   check_completion.sh COMPLETION_FILE
set -uo pipefail
# shellcheck source=/dev/null
source "$1" || { echo "cannot source $1"; exit 1; }

failed=0
# check LINE EXPECTED: EXPECTED is the offer, sorted and blank-separated; a trailing "..."
# means "at least these".
check()
{
    local line=$1 expected=$2 program=${1%% *}
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    "_$program"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ *$//')
    if [[ $expected == *" ..." ]]; then
        local w
        for w in ${expected% ...}; do
            [[ " $got " == *" $w "* ]] || { echo "FAIL '$line': no '$w' in '$got'"; failed=1; }
        done
    elif [[ $got != "$expected" ]]; then
        echo "FAIL '$line': got '$got', expected '$expected'"
        failed=1
    fi
}

# gen2ctl: commands after the link, past option values (an address with a colon is one
# word), second words, the clock's "now", options and their fixed values.
check "gen2ctl --tcp 127.0.0.1:5001 " "cards clock identify log monitor profile send"
check "gen2ctl --tcp 127.0.0.1:5001 cl" "clock"
check "gen2ctl --serial /dev/ttyUSB0 --settings 19200,E,8,1 --id 3 clock " "get set"
check "gen2ctl --tcp=127.0.0.1:5001 --crc cards " "export import"
check "gen2ctl --tcp h:1 log " "dump"
check "gen2ctl --tcp h:1 profile " "apply diff save"
check "gen2ctl --tcp h:1 profile apply x.json --" "--dry-run --include ..."
check "gen2ctl --tcp h:1 clock set " "now"
check "gen2ctl --tcp h:1 identify " ""
check "gen2ctl --tcp h:1 cards export --" "--csv --from --to ..."
check "gen2ctl --ro" "--route --route-mode"
check "gen2ctl --route 5 --route-mode " "4A 4R"
check "gen2ctl --settings 1" "115200,N,8,1 19200,E,8,1"
check "gen2ctl --timeout " ""
# gen2sim: model codes of every family, the comma-separated fault kinds, options.
check "gen2sim --model 0x89" "0x8901 ..."
check "gen2sim --model " "0x0101 0x8901 ..."
check "gen2sim --faults " "all badcrc drop echo late noise silence split truncate"
check "gen2sim --faults noise,s" "noise,silence noise,split"
check "gen2sim --tcp 127.0.0.1:5001 --fa" "--factory --fault-rate --faults"
check "gen2sim --seed " ""
# gen2tool: editions, also after --edition=.
check "gen2tool --edition F" "Factory"
check "gen2tool --edition=Ly" "Lynx LynxFactory"
check "gen2tool --" "--edition --help --version"
exit $failed
