/* See ffi.h: the types and ffi_prep_cif for real, ffi_call as a loud stop. */
#include "ffi.h"

#include <stdio.h>
#include <stdlib.h>

#define SCALAR(name, ctype, code) ffi_type name = {sizeof(ctype), _Alignof(ctype), code, NULL}
ffi_type ffi_type_void = {1, 1, 0, NULL};
SCALAR(ffi_type_uint8, unsigned char, 5);
SCALAR(ffi_type_sint8, signed char, 6);
SCALAR(ffi_type_uint16, unsigned short, 7);
SCALAR(ffi_type_sint16, short, 8);
SCALAR(ffi_type_uint32, unsigned int, 9);
SCALAR(ffi_type_sint32, int, 10);
SCALAR(ffi_type_uint64, unsigned long long, 11);
SCALAR(ffi_type_sint64, long long, 12);
SCALAR(ffi_type_float, float, 2);
SCALAR(ffi_type_double, double, 3);
SCALAR(ffi_type_pointer, void*, 14);
SCALAR(ffi_type_uint, unsigned int, 9);
SCALAR(ffi_type_sint, int, 10);
SCALAR(ffi_type_ulong, unsigned long, 9);
SCALAR(ffi_type_slong, long, 10);

ffi_status ffi_prep_cif(ffi_cif* cif, ffi_abi abi, unsigned nargs, ffi_type* rtype,
                        ffi_type** atypes) {
    if (abi != FFI_DEFAULT_ABI) return FFI_BAD_ABI;
    if (!rtype) return FFI_BAD_TYPEDEF;
    unsigned bytes = 0;
    for (unsigned i = 0; i < nargs; ++i) {
        if (!atypes[i] || atypes[i]->size == 0) return FFI_BAD_ARGTYPE;
        bytes += (unsigned)atypes[i]->size;
    }
    cif->abi = abi;
    cif->nargs = nargs;
    cif->arg_types = atypes;
    cif->rtype = rtype;
    cif->bytes = bytes;
    cif->flags = 0;
    return FFI_OK;
}

void ffi_call(ffi_cif* cif, void (*fn)(void), void* rvalue, void** avalue) {
    (void)cif;
    (void)fn;
    (void)rvalue;
    (void)avalue;
    fputs("ffi_call: a GObject signal with the generic marshaller was emitted; "
          "give the signal its own marshaller\n",
          stderr);
    abort();
}
