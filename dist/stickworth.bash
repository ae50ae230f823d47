# bash completion for stickworth                           -*- shell-script -*-
#
# The options, and the values of those that take one, are read from the
# --help of the program being completed, so the completion knows every option
# that program knows, the ones added after this file was written included.

# Prints "NAME SEPARATOR VALUE" for each option --help lists: the value as
# --help names it (slow|normal|fast|N, STRATEGY, FILE...) after "=", or
# after "?" where it may be left out ("--name[=VALUE]"), or after "_" where
# --help has a space (read would take a space for none), or "- -" for an
# option that takes none.
_stickworth_options()
{
    local line separator
    while IFS= read -r line; do
        # "  --name=VALUE  what it does", "  --name[=VALUE]", "  --name VALUE...",
        # "  --name  what".
        if [[ $line =~ ^\ \ --([a-z0-9][a-z0-9-]*)((\[?)(=|\ )([A-Za-z][^][:space:]]*)\]?)?([[:space:]]|$) ]]; then
            separator=${BASH_REMATCH[4]:--}
            [[ $separator == ' ' ]] && separator=_
            [[ ${BASH_REMATCH[3]} == '[' ]] && separator='?'
            printf '%s %s %s\n' "${BASH_REMATCH[1]}" "$separator" "${BASH_REMATCH[5]:--}"
        fi
    done < <(LC_ALL=C "$1" --help 2>/dev/null)
}

# The presets --simulate knows by name, from its own list of them.
_stickworth_presets()
{
    local line presets=
    while IFS= read -r line; do
        if [[ $line == Presets:* ]]; then
            presets=yes
        elif [[ $presets && $line =~ ^\ \ ([a-z0-9][a-z0-9-]*)\ \  ]]; then
            printf '%s\n' "${BASH_REMATCH[1]}"
        fi
    done < <(LC_ALL=C "$1" --simulate=help 2>/dev/null)
}

# The example scripts that come with the program, which --simulate finds by
# their names alone: in the strategies folder beside the program (a build
# tree) or in its data directory (an install, in Debian's layout or not).
_stickworth_examples()
{
    local found
    found=$(type -P "$1") && found=$(readlink -f "$found") || return
    local directory=${found%/*} folder script
    for folder in "$directory/strategies" "$directory/../share/games/stickworth/strategies" \
        "$directory/../share/stickworth/strategies"; do
        for script in "$folder"/*.lua; do
            [[ -f $script ]] && printf '%s\n' "${script##*/}"
        done
    done
}

# Adds the files and directories that start with $1 to COMPREPLY, after the
# prefix $3; $2 is the ending a file must have, or * for any.
_stickworth_files()
{
    local path
    while IFS= read -r path; do
        if [[ -d $path ]]; then
            COMPREPLY+=("$3$path/")
        elif [[ $2 == '*' || $path == *."$2" ]]; then
            COMPREPLY+=("$3$path")
        fi
    done < <(compgen -f -- "$1")
    compopt -o nospace 2>/dev/null
}

# Fills COMPREPLY with what the value named $2 may be that starts with $3,
# each after the prefix $4. A lower-case word is a value itself; FILE is a
# file (FILE.lua one ending in .lua); STRATEGY is a preset, help, a script
# that comes with the program or a script among the files; a number or an
# amount (N, DOLLARS) has nothing to offer.
_stickworth_values()
{
    local program=$1 cur=$3 prefix=$4 word words=() files= alternatives
    IFS='|' read -ra alternatives <<<"$2"
    for word in "${alternatives[@]}"; do
        case $word in
            [a-z]*) words+=("$word") ;;
            STRATEGY)
                words+=(help)
                while IFS= read -r word; do
                    words+=("$word")
                done < <(_stickworth_presets "$program"; _stickworth_examples "$program")
                files=lua
                ;;
            FILE.*) files=${word#FILE.} ;;
            FILE*) files='*' ;;
        esac
    done
    COMPREPLY=()
    for word in "${words[@]}"; do
        [[ $word == "$cur"* ]] && COMPREPLY+=("$prefix$word")
    done
    [[ $files ]] && _stickworth_files "$cur" "$files" "$prefix"
}

_stickworth()
{
    local program=${1:-${COMP_WORDS[0]}}
    [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}
    local cur=${COMP_WORDS[COMP_CWORD]} prev= before=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    ((COMP_CWORD > 1)) && before=${COMP_WORDS[COMP_CWORD - 2]}

    # The option whose value is being typed, if any. With '=' among the word
    # breaks, as it is by default, bash hands "--name=value" over as three
    # words (the name, "=", the value) and replaces only the value; otherwise
    # as one word, replaced whole.
    local option= value= prefix= joined=
    if [[ $cur == --*=* ]]; then
        option=${cur%%=*} value=${cur#*=} prefix=${cur%%=*}= joined=yes
    elif [[ $cur == = && $prev == --* ]]; then
        option=$prev joined=yes
    elif [[ $prev == = && $before == --* ]]; then
        option=$before value=$cur joined=yes
    elif [[ $prev == --* && $cur != -* ]]; then
        option=$prev value=$cur # "--name value"
    fi

    local name separator value_name names=() listed=
    while read -r name separator value_name; do
        [[ $value_name == - ]] && value_name=
        if [[ $option && --$name == "$option" && ($value_name || $joined) ]]; then
            _stickworth_values "$program" "${value_name%...}" "$value" "$prefix"
            return
        fi
        # An option followed by a list of files (FILE...) takes every word
        # after it that is not an option.
        local word
        if [[ $value_name == *... ]]; then
            for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
                [[ $word == "--$name" ]] && listed=${value_name%...}
            done
        fi
        case $separator in
            =) names+=("--$name=") ;;
            '?') names+=("--$name" "--$name=") ;;
            *) names+=("--$name") ;;
        esac
    done < <(_stickworth_options "$program")

    COMPREPLY=()
    if [[ $cur == -* || (! $cur && ! $listed) ]]; then
        COMPREPLY=($(compgen -W "${names[*]}" -- "$cur"))
        [[ ${#COMPREPLY[@]} -eq 1 && $COMPREPLY == *= ]] && compopt -o nospace 2>/dev/null
    elif [[ $listed == FILE.* ]]; then
        _stickworth_files "$cur" "${listed#FILE.}" ""
    else
        _stickworth_files "$cur" '*' ""
    fi
} &&
    complete -F _stickworth stickworth
