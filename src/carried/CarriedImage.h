#pragma once
/* The carried data sets as one read-only image in the shared library libquillora-data, which both
   programs (and anything else that scores) link: the data is carried once per installation. */

#include "CarriedStamp.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct QuilloraCarriedBytes {
    const char *data;
    size_t size;
};

struct QuilloraCarriedImage {
    struct QuilloraCarriedBytes thesaurus;      /* th_en_US_v2.dat as published */
    struct QuilloraCarriedBytes sentimentFile;  /* SentiWordNetCompressed.txt as first start writes it */
    struct QuilloraCarriedBytes posFile;        /* lexicon.txt as first start writes it */
    struct QuilloraCarriedBytes sentimentIndex; /* the prepared index of sentimentFile */
    struct QuilloraCarriedBytes posIndex;       /* the prepared index of posFile */
    struct QuilloraCarriedBytes thesaurusIndex; /* the prepared index of thesaurus */
};

/* The image. The function's name carries a digest of the image's bytes (CarriedStamp.h), so a
   program starts only with the library it was built with: another build's library is refused by
   the dynamic loader ("undefined symbol: quillora_carried_image_..."), never read. */
const struct QuilloraCarriedImage *QUILLORA_CARRIED_IMAGE(void);

#ifdef __cplusplus
}
#endif
