#pragma once
// The one writer and the one reader of contract objects, driven by the registry alone.
//
// Writing: an element per present optional member and per required member, in the class's
// order, each in its class's namespace (the writer names the namespaces itself, with
// prefixes declared once on the element it is asked for); array items named by their item
// element in the array type's namespace; a present member without a value as xsi:nil when
// nillable; enumerations by name, decimals and date-times as their text, bytes as base64.
//
// Reading: child elements matched by local name within the class's namespace. Leniently
// (answers): unknown elements are skipped and missing ones keep a fresh object's values.
// Strictly (the fake's check of a request, as the service checks it): an unknown, repeated
// or out-of-order element, a wrong namespace, a missing required member or a nil where
// none is allowed raise EContrato. Either way a value that is not of its kind (a number
// out of range, bad base64) raises EContrato; an enumeration name the type lacks does too
// in a request, while in an answer its member is left absent (a newer service's value).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/contract/Objeto.h"
#include "platform/net/contract/Registro.h"
#include "platform/xml/Xml.h"

namespace net::contrato {

// The body element of a call: "<Op xmlns=...>" with its parameters in order (document
// style: in the interface namespace; rpc: unqualified). One value per parameter.
std::string EscreveChamada(const Registro& registro, const Operacao& op, const std::vector<Valor>& parametros);

// The body element of an answer: "<OpResponse><OpResult>...</OpResult></OpResponse>";
// a null result writes the response without its result element.
std::string EscreveResposta(const Registro& registro, const Operacao& op, const Valor& resultado);

enum class Modo { Tolerante, Estrito };

// A value of the kind `tipo` from its element; `onde` names it in errors.
Valor LeValor(const Registro& registro, const TipoRef& tipo, const xml::No& elemento, Modo modo,
              const std::string& onde);

// The operation's result from its response element (`<OpResponse>`): nullptr when the
// result element is absent or nil.
std::unique_ptr<Objeto> LeResultado(const Registro& registro, const Operacao& op, const xml::No& resposta,
                                    Modo modo = Modo::Tolerante);

// The parameters of a call from its operation element, strictly: each parameter's element
// in order, in its namespace.
std::vector<Valor> LeParametros(const Registro& registro, const Operacao& op, const xml::No& chamada);

std::string Base64(std::string_view bytes);
// Raises EContrato for a text that is not base64 (white space aside).
std::string DeBase64(std::string_view texto);

}  // namespace net::contrato
