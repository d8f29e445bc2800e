/* A stand-in for libffi on wasm32, where libffi has no backend. GObject needs the types
 * and ffi_prep_cif to build; ffi_call is reached only by the generic signal marshaller,
 * which nothing in the game's libraries uses, and it stops the program with a message
 * naming itself if that ever changes. */
#ifndef ZUBREL_WEB_FFI_H
#define ZUBREL_WEB_FFI_H
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum { FFI_FIRST_ABI = 0, FFI_DEFAULT_ABI = 1, FFI_LAST_ABI } ffi_abi;
typedef enum { FFI_OK = 0, FFI_BAD_TYPEDEF, FFI_BAD_ABI, FFI_BAD_ARGTYPE } ffi_status;
typedef unsigned long ffi_arg;
typedef signed long ffi_sarg;

typedef struct _ffi_type {
    size_t size;
    unsigned short alignment;
    unsigned short type;
    struct _ffi_type** elements;
} ffi_type;

typedef struct {
    ffi_abi abi;
    unsigned nargs;
    ffi_type** arg_types;
    ffi_type* rtype;
    unsigned bytes;
    unsigned flags;
} ffi_cif;

extern ffi_type ffi_type_void, ffi_type_uint8, ffi_type_sint8, ffi_type_uint16, ffi_type_sint16,
    ffi_type_uint32, ffi_type_sint32, ffi_type_uint64, ffi_type_sint64, ffi_type_float,
    ffi_type_double, ffi_type_pointer, ffi_type_uint, ffi_type_sint, ffi_type_ulong,
    ffi_type_slong;

ffi_status ffi_prep_cif(ffi_cif* cif, ffi_abi abi, unsigned nargs, ffi_type* rtype,
                        ffi_type** atypes);
void ffi_call(ffi_cif* cif, void (*fn)(void), void* rvalue, void** avalue);

#ifdef __cplusplus
}
#endif
#endif
