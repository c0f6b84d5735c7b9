#!/bin/sh
# strip as Debian's packaging does: the symbols, and the compiler's notes (.comment, .note) too.
exec strip --remove-section=.comment --remove-section=.note "$@"
