/* The carried data sets, embedded byte for byte, and for the two lexicons the files first start
   writes from them with their prepared indexes. */
    .section .rodata.quillora_carried, "a"
    .balign 16
    .globl quillora_thes_begin
    .globl quillora_thes_end
quillora_thes_begin:
    .incbin QUILLORA_THES_FILE
quillora_thes_end:
    .balign 16
    .globl quillora_senti_begin
    .globl quillora_senti_end
quillora_senti_begin:
    .incbin QUILLORA_SENTI_FILE
quillora_senti_end:
    .balign 16
    .globl quillora_lexicon_begin
    .globl quillora_lexicon_end
quillora_lexicon_begin:
    .incbin QUILLORA_LEXICON_FILE
quillora_lexicon_end:
    .balign 64
    .globl quillora_senti_index_begin
    .globl quillora_senti_index_end
quillora_senti_index_begin:
    .incbin QUILLORA_SENTI_INDEX_FILE
quillora_senti_index_end:
    .balign 64
    .globl quillora_lexicon_index_begin
    .globl quillora_lexicon_index_end
quillora_lexicon_index_begin:
    .incbin QUILLORA_LEXICON_INDEX_FILE
quillora_lexicon_index_end:
    .balign 16
    .globl quillora_senti_file_begin
    .globl quillora_senti_file_end
quillora_senti_file_begin:
    .incbin QUILLORA_SENTI_DATA_FILE
quillora_senti_file_end:
    .balign 16
    .globl quillora_lexicon_file_begin
    .globl quillora_lexicon_file_end
quillora_lexicon_file_begin:
    .incbin QUILLORA_LEXICON_DATA_FILE
quillora_lexicon_file_end:
    .section .note.GNU-stack, "", @progbits
