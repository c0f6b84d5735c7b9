/* The carried data sets, embedded byte for byte: the thesaurus, the two lexicon files as first
   start writes them, and the prepared indexes of those files, with the table of where each lies
   (struct QuilloraCarriedImage). Only the image's function (CarriedImage.c) is seen outside the
   library. */
#include "CarriedStamp.h"

    .section .rodata.quillora_carried, "a"
    .balign 16
    .hidden quillora_thes_begin
    .hidden quillora_thes_end
    .globl quillora_thes_begin
    .globl quillora_thes_end
quillora_thes_begin:
    .incbin QUILLORA_THES_FILE
quillora_thes_end:
    .balign 16
    .hidden quillora_senti_file_begin
    .hidden quillora_senti_file_end
    .globl quillora_senti_file_begin
    .globl quillora_senti_file_end
quillora_senti_file_begin:
    .incbin QUILLORA_SENTI_DATA_FILE
quillora_senti_file_end:
    .balign 16
    .hidden quillora_lexicon_file_begin
    .hidden quillora_lexicon_file_end
    .globl quillora_lexicon_file_begin
    .globl quillora_lexicon_file_end
quillora_lexicon_file_begin:
    .incbin QUILLORA_LEXICON_DATA_FILE
quillora_lexicon_file_end:
    .balign 64
    .hidden quillora_senti_index_begin
    .hidden quillora_senti_index_end
    .globl quillora_senti_index_begin
    .globl quillora_senti_index_end
quillora_senti_index_begin:
    .incbin QUILLORA_SENTI_INDEX_FILE
quillora_senti_index_end:
    .balign 64
    .hidden quillora_lexicon_index_begin
    .hidden quillora_lexicon_index_end
    .globl quillora_lexicon_index_begin
    .globl quillora_lexicon_index_end
quillora_lexicon_index_begin:
    .incbin QUILLORA_LEXICON_INDEX_FILE
quillora_lexicon_index_end:
    .balign 64
    .hidden quillora_thes_index_begin
    .hidden quillora_thes_index_end
    .globl quillora_thes_index_begin
    .globl quillora_thes_index_end
quillora_thes_index_begin:
    .incbin QUILLORA_THES_INDEX_FILE
quillora_thes_index_end:

    .section .data.rel.ro.quillora_carried, "aw"
    .balign 8
    .hidden quillora_carried_table
    .globl quillora_carried_table
quillora_carried_table:
    .quad quillora_thes_begin, quillora_thes_end - quillora_thes_begin
    .quad quillora_senti_file_begin, quillora_senti_file_end - quillora_senti_file_begin
    .quad quillora_lexicon_file_begin, quillora_lexicon_file_end - quillora_lexicon_file_begin
    .quad quillora_senti_index_begin, quillora_senti_index_end - quillora_senti_index_begin
    .quad quillora_lexicon_index_begin, quillora_lexicon_index_end - quillora_lexicon_index_begin
    .quad quillora_thes_index_begin, quillora_thes_index_end - quillora_thes_index_begin
    .section .note.GNU-stack, "", @progbits
