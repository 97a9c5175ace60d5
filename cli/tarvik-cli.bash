# bash completion for tarvik-cli: commands, each command's options, the values of the options
# that have a fixed list, and file names. A test holds the lists in step with --help.

_tarvik_cli_files() {
    if declare -F _filedir >/dev/null; then
        _filedir "$@"
    else
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

_tarvik_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands="info analyze history stats strings string calibrate record listen devices"
    commands+=" export report plot skew import export-strings"
    COMPREPLY=()

    # The tool's own --lang before the command: its value, then the rest as without it.
    if [[ $prev == --lang ]]; then
        COMPREPLY=($(compgen -W "en ru" -- "$cur"))
        return
    fi
    local words=("${COMP_WORDS[@]}") cword=$COMP_CWORD
    if [[ ${words[1]} == --lang && $cword -ge 3 ]]; then
        words=("${words[0]}" "${words[@]:3}")
        cword=$((cword - 2))
    fi

    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --lang" -- "$cur"))
        return
    fi

    local opts=""
    case ${words[1]} in
    info) opts="" ;;
    analyze) opts="--distance --noise --skip --model --json --record --skew --skew-err --skew-offset" ;;
    history) opts="--mean --csv --delete --weight --decimal-comma --bom" ;;
    stats) opts="--select --weight --string --figure --json" ;;
    strings) opts="--json" ;;
    string) opts="--gun --pellet --weight" ;;
    calibrate) opts="--json" ;;
    record) opts="--device --bits --rate --timeout" ;;
    listen)
        opts="--distance --noise --skip --model --device --bits --rate --min-speed --holdoff"
        opts+=" --max-speed --expected-direction --shots --timeout --json --record --keep-waves"
        opts+=" --skew --skew-err --skew-offset"
        ;;
    devices) opts="" ;;
    export) opts="" ;;
    report) opts="--distance --noise --skip --model" ;;
    plot) opts="--width --height --distance --noise --skip --whole" ;;
    skew) opts="--json --skip --series --swapped" ;;
    import) opts="--json" ;;
    export-strings) opts="--layout --units --decimal-comma --bom" ;;
    *) return ;;
    esac

    # Values: the fixed lists are offered, a number is left to the user.
    case $prev in
    --bits)
        COMPREPLY=($(compgen -W "8 16" -- "$cur"))
        return
        ;;
    --rate)
        COMPREPLY=($(compgen -W "48000 44100 32000 24000 22050 16000 12000 11025 8000" -- "$cur"))
        return
        ;;
    --layout)
        COMPREPLY=($(compgen -W "shotview tarvik" -- "$cur"))
        return
        ;;
    --units)
        COMPREPLY=($(compgen -W "mps fps" -- "$cur"))
        return
        ;;
    --figure)
        COMPREPLY=($(compgen -W "threshold precise" -- "$cur"))
        return
        ;;
    --device)
        COMPREPLY=($(compgen -W "$(tarvik-cli devices 2>/dev/null | cut -f1)" -- "$cur"))
        return
        ;;
    --distance | --noise | --skip | --model | --timeout | --mean | --delete | --select | --weight | \
        --min-speed | --max-speed | --holdoff | --shots | --keep-waves | --width | --height | --skew | --skew-err | --skew-offset | \
        --string | --gun | --pellet)
        return
        ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$opts --help" -- "$cur"))
        return
    fi
    case ${words[1]} in
    history | stats | strings | listen) ;;
    string)
        [[ $cword -eq 2 ]] && COMPREPLY=($(compgen -W "new rename" -- "$cur"))
        ;;
    *) _tarvik_cli_files ;;
    esac
}

complete -F _tarvik_cli tarvik-cli
