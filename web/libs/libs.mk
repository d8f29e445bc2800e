# The libraries the game links, built for WebAssembly from Debian's sources.
# Called by scripts/web-build with SRC (the tarballs), B (scratch), P (the prefix) and
# HERE (this folder); independent libraries build side by side under make -j.
SHELL := /bin/bash
.SHELLFLAGS := -euo pipefail -c
LIBS := zlib png pixman freetype expat fontconfig fribidi pcre2 ffi glib harfbuzz cairo pango sdl2
all: $(LIBS:%=$(B)/%.done)

# Unpacks a Debian source tarball into $(B)/NAME and applies our patches for it.
unpack = rm -rf $(B)/$(1) && mkdir -p $(B)/$(1) && \
  tar xf $$(ls $(SRC)/$(2)_*.orig.tar.* | head -1) -C $(B)/$(1) --strip-components=1 && \
  for p in $(HERE)/patches/$(1)-*.patch; do [ -e "$$p" ] || continue; patch -s -d $(B)/$(1) -p1 < "$$p"; done
meson_build = cd $(B)/$(1) && meson setup _b --cross-file $(B)/cross.ini --prefix=$(P) \
  --libdir=lib --buildtype=release -Ddefault_library=static -Dwrap_mode=nofallback $(2) \
  > $(B)/$(1).log 2>&1 && ninja -C _b -j$(JOBS) install >> $(B)/$(1).log 2>&1
cmake_build = cd $(B)/$(1) && emcmake cmake -S . -B _b -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=$(P) -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF \
  -DCMAKE_PREFIX_PATH=$(P) -DCMAKE_FIND_ROOT_PATH=$(P) $(2) > $(B)/$(1).log 2>&1 && \
  ninja -C _b -j$(JOBS) install >> $(B)/$(1).log 2>&1
auto_configure = cd $(B)/$(1) && emconfigure ./configure --host=wasm32-unknown-emscripten \
  --prefix=$(P) --disable-shared --enable-static $(2) > $(B)/$(1).log 2>&1

$(B)/zlib.done:
	$(call unpack,zlib,zlib)
	cd $(B)/zlib && emconfigure ./configure --static --prefix=$(P) > $(B)/zlib.log 2>&1 && \
	  emmake make -j$(JOBS) install >> $(B)/zlib.log 2>&1
	touch $@

$(B)/png.done: $(B)/zlib.done
	$(call unpack,png,libpng1.6)
	$(call cmake_build,png,-DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT=$(P))
	touch $@

$(B)/pixman.done:
	$(call unpack,pixman,pixman)
	$(call meson_build,pixman,-Dtests=disabled -Dgtk=disabled -Dlibpng=disabled -Dopenmp=disabled \
	  -Dloongson-mmi=disabled -Dmmx=disabled -Dsse2=disabled -Dssse3=disabled -Dvmx=disabled \
	  -Darm-simd=disabled -Dneon=disabled -Da64-neon=disabled -Diwmmxt=disabled \
	  -Dmips-dspr2=disabled -Dgnu-inline-asm=disabled -Dtimers=false -Dgnuplot=false)
	touch $@

$(B)/freetype.done:
	$(call unpack,freetype,freetype)
	$(call meson_build,freetype,-Dbrotli=disabled -Dbzip2=disabled -Dharfbuzz=disabled \
	  -Dpng=disabled -Dzlib=none -Dtests=disabled -Dmmap=disabled)
	touch $@

$(B)/expat.done:
	$(call unpack,expat,expat)
	mv $(B)/expat $(B)/expat.top && mv $(B)/expat.top/expat $(B)/expat && rm -rf $(B)/expat.top
	$(call cmake_build,expat,-DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
	  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=ON)
	touch $@

$(B)/fontconfig.done: $(B)/freetype.done $(B)/expat.done
	$(call unpack,fontconfig,fontconfig)
	$(call meson_build,fontconfig,-Ddoc=disabled -Dtests=disabled -Dtools=disabled \
	  -Dcache-build=disabled -Dnls=disabled)
	touch $@

$(B)/fribidi.done:
	$(call unpack,fribidi,fribidi)
	$(call meson_build,fribidi,-Ddocs=false)
	touch $@

$(B)/pcre2.done:
	$(call unpack,pcre2,pcre2)
	$(call cmake_build,pcre2,-DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
	  -DPCRE2_SUPPORT_JIT=OFF -DPCRE2_BUILD_PCRE2_8=ON)
	touch $@

# libffi has no wasm32 backend; GObject links our small stand-in (see ffi/ffi.c).
$(B)/ffi.done:
	mkdir -p $(B)/ffi $(P)/include $(P)/lib/pkgconfig
	emcc -O2 -c $(HERE)/ffi/ffi.c -I$(HERE)/ffi -o $(B)/ffi/ffi.o
	emar rcs $(P)/lib/libffi.a $(B)/ffi/ffi.o
	cp $(HERE)/ffi/ffi.h $(P)/include/
	sed 's|@PREFIX@|$(P)|' $(HERE)/ffi/libffi.pc.in > $(P)/lib/pkgconfig/libffi.pc
	touch $@

# Only GLib's libraries: its programs need what a browser lacks (posix_spawn), and the game
# needs none of them.
$(B)/glib.done: $(B)/pcre2.done $(B)/ffi.done $(B)/zlib.done
	$(call unpack,glib,glib2.0)
	cd $(B)/glib && meson setup _b --cross-file $(B)/cross.ini --prefix=$(P) --libdir=lib \
	  --buildtype=release -Ddefault_library=static -Dwrap_mode=nofallback \
	  -Dselinux=disabled -Dxattr=false -Dlibmount=disabled -Dman=false \
	  -Dgtk_doc=false -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dlibelf=disabled \
	  -Dsysprof=disabled -Ddtrace=false -Dsystemtap=false -Dbsymbolic_functions=false \
	  -Dglib_debug=disabled -Doss_fuzz=disabled > $(B)/glib.log 2>&1
	ninja -C $(B)/glib/_b -j$(JOBS) glib/libglib-2.0.a gobject/libgobject-2.0.a \
	  gmodule/libgmodule-2.0.a gthread/libgthread-2.0.a gio/libgio-2.0.a >> $(B)/glib.log 2>&1
	meson install -C $(B)/glib/_b --no-rebuild --tags devel >> $(B)/glib.log 2>&1
	touch $@

$(B)/harfbuzz.done: $(B)/freetype.done
	$(call unpack,harfbuzz,harfbuzz)
	$(call meson_build,harfbuzz,-Dglib=disabled -Dgobject=disabled -Dcairo=disabled -Dchafa=disabled \
	  -Dicu=disabled -Dfreetype=enabled -Dtests=disabled -Dintrospection=disabled -Ddocs=disabled \
	  -Dbenchmark=disabled)
	touch $@

$(B)/cairo.done: $(B)/pixman.done $(B)/png.done $(B)/fontconfig.done $(B)/freetype.done
	$(call unpack,cairo,cairo)
	cp /usr/share/misc/config.sub /usr/share/misc/config.guess $(B)/cairo/build/
	$(call auto_configure,cairo,--enable-ft --enable-fc --enable-png --disable-xlib --disable-xcb \
	  --disable-xlib-xrender --disable-qt --disable-quartz --disable-win32 --disable-gl \
	  --disable-glesv2 --disable-egl --disable-glx --disable-wgl --disable-ps --disable-pdf \
	  --disable-svg --disable-script --disable-interpreter --disable-trace --disable-gtk-doc \
	  --disable-valgrind --disable-symbol-lookup --disable-gobject --disable-directfb --disable-vg \
	  --disable-drm --disable-cogl --disable-full-testing --enable-pthread=no \
	  ax_cv_c_float_words_bigendian=no \
	  "CPPFLAGS=-I$(P)/include -DCAIRO_NO_MUTEX=1" LDFLAGS=-L$(P)/lib)
	cd $(B)/cairo && emmake make -C src -j$(JOBS) install >> $(B)/cairo.log 2>&1
	touch $@

# Pango's libraries alone, as with GLib.
$(B)/pango.done: $(B)/glib.done $(B)/harfbuzz.done $(B)/fribidi.done $(B)/cairo.done
	$(call unpack,pango,pango1.0)
	cd $(B)/pango && meson setup _b --cross-file $(B)/cross.ini --prefix=$(P) --libdir=lib \
	  --buildtype=release -Ddefault_library=static -Dwrap_mode=nofallback \
	  -Dgtk_doc=false -Dintrospection=disabled -Dinstall-tests=false -Dfontconfig=enabled \
	  -Dsysprof=disabled -Dlibthai=disabled -Dcairo=enabled -Dxft=disabled -Dfreetype=enabled \
	  > $(B)/pango.log 2>&1
	ninja -C $(B)/pango/_b -j$(JOBS) pango/libpango-1.0.a pango/libpangoft2-1.0.a \
	  pango/libpangocairo-1.0.a >> $(B)/pango.log 2>&1
	meson install -C $(B)/pango/_b --no-rebuild --tags devel >> $(B)/pango.log 2>&1
	touch $@

$(B)/sdl2.done:
	$(call unpack,sdl2,libsdl2)
	$(call cmake_build,sdl2,-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
	  -DSDL_PTHREADS=OFF -DSDL_AUDIO=OFF)
	touch $@
