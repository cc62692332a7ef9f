// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

/* A JSON line built in memory, for the stand-in's log: numbers, UTF-8
 * strings from UTF-16 and raw punctuation. A member after the first of an
 * object or array gets its comma from JsonKey. */
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

// The text stays NUL-terminated after an append, and length leaves that NUL out. A NULL text makes
// later appends do nothing.
typedef struct {
    char* text;
    size_t length;
    size_t capacity;
} Json;

static void JsonInit(Json* json) {
    json->capacity = 4096;
    json->length = 0;
    json->text = malloc(json->capacity);
    if (json->text != NULL) {
        json->text[0] = '\0';
    }
}

static void JsonFree(Json* json) {
    free(json->text);
    json->text = NULL;
}

// The other appenders all end here. Capacity doubles until the bytes and a NUL fit: at length
// 4090, adding 10 needs 4101, so 4096 becomes 8192. If realloc fails, the old buffer stays valid
// and these bytes are left out.
static void JsonBytes(Json* json, const char* bytes, size_t count) {
    if (json->text == NULL) {
        return;
    }
    if (json->length + count + 1 > json->capacity) {
        size_t capacity = json->capacity;
        while (json->length + count + 1 > capacity) {
            capacity *= 2;
        }
        char* grown = realloc(json->text, capacity);
        if (grown == NULL) {
            return;
        }
        json->text = grown;
        json->capacity = capacity;
    }
    memcpy(json->text + json->length, bytes, count);
    json->length += count;
    json->text[json->length] = '\0';
}

static void JsonRaw(Json* json, const char* text) {
    JsonBytes(json, text, strlen(text));
}

// Seventeen significant digits bring a double back exactly: 42 prints as 42, and 0.1 as
// 0.10000000000000001.
static void JsonNumber(Json* json, double value) {
    char number[64];
    snprintf(number, sizeof number, "%.17g", value);
    JsonRaw(json, number);
}

static void JsonString(Json* json, const char* utf8) {
    JsonRaw(json, "\"");
    for (const unsigned char* c = (const unsigned char*)utf8; *c != '\0'; ++c) {
        if (*c == '"' || *c == '\\') {
            char escaped[2] = {'\\', (char)*c};
            JsonBytes(json, escaped, 2);
        } else if (*c < 0x20) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04x", *c);
            JsonRaw(json, escaped);
        } else {
            JsonBytes(json, (const char*)c, 1);
        }
    }
    JsonRaw(json, "\"");
}

static void JsonWide(Json* json, const wchar_t* text) {
    if (text == NULL) {
        JsonRaw(json, "null");
        return;
    }
    // With -1 as the length, the size includes the terminator that JsonString needs to find the
    // end.
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char* utf8 = size > 0 ? malloc((size_t)size) : NULL;
    if (utf8 == NULL) {
        JsonRaw(json, "null");
        return;
    }
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, size, NULL, NULL);
    JsonString(json, utf8);
    free(utf8);
}

/* A member's key, after a comma unless it opens its object. */
static void JsonKey(Json* json, const char* key) {
    // The length is tested first so that an empty or unallocated buffer is not read.
    if (json->length > 0 && json->text[json->length - 1] != '{') {
        JsonRaw(json, ",");
    }
    JsonString(json, key);
    JsonRaw(json, ":");
}
