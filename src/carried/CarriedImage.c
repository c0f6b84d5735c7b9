/*
 * Gives programs linking the library the address of its assembled data table, copying nothing.
 */
#include "CarriedImage.h"

/* Laid out in CarriedData.S, 64-bit targets only. */
extern const struct QuilloraCarriedImage quillora_carried_table;

_Static_assert(sizeof(struct QuilloraCarriedBytes) == 16, "the table in CarriedData.S holds 64-bit pointers and sizes");

/* Stays exported even when built with -fvisibility=hidden. */
__attribute__((visibility("default"))) const struct QuilloraCarriedImage *QUILLORA_CARRIED_IMAGE(void)
{
    return &quillora_carried_table;
}
