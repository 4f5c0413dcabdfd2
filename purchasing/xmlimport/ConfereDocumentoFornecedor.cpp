/*
 * Reads a supplier's XML and lets it through only if it may be booked for the selected company.
 * ConfereDocumentoFornecedor parses the text and runs the checks one after another on the same
 * document; each check returns silently or throws EDocumentoFornecedor with the message for the
 * user, so the first failure ends the import. The key is validated early because later checks rely
 * on it: the authorisation protocol is compared with it and the search for an existing entry uses
 * it. The checks that need only the XML come before the two that query the database.
 */
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.sql.h"
#include "shell/GlobalDigitos.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace xmlimport {

namespace {

// A CPF issuer stands in the key's 14 places with leading zeros.
std::string Em14(const std::string& documento) {
    const std::string d = SomenteNumeros(documento);
    // An 11-digit CPF such as 12345678901 becomes 00012345678901. The size test also protects the
    // unsigned subtraction, which would wrap around for a longer text.
    return d.size() >= 14 ? d : std::string(14 - d.size(), '0') + d;
}

bool Mesmo(const Parte& p, const std::string& cnpj) {
    // An empty company number must match nobody; otherwise a party lacking a CNPJ or a CPF would
    // compare equal to it. Punctuation is stripped from the party's side here, so the caller
    // passes digits only.
    return !cnpj.empty() && (SomenteNumeros(p.cnpj) == cnpj || SomenteNumeros(p.cpf) == cnpj);
}

void ConfereVersao(const DocumentoFornecedor& d, Geracao geracao) {
    const bool nfe = d.especie == Especie::NFe;
    // Each generation has its own set of layouts, and NF-e and CT-e are numbered separately: under
    // Atual an NF-e must be 4.00 while a CT-e may be 3.00 or 4.00. The last branch takes every
    // generation other than Atual and Anterior. The comparison is on text, so "2.0" has to be
    // listed beside "2.00".
    const bool aceita = geracao == Geracao::Atual
                            ? (nfe ? d.versao == "4.00" : (d.versao == "3.00" || d.versao == "4.00"))
                        : geracao == Geracao::Anterior
                            ? (nfe ? d.versao == "3.10" : (d.versao == "2.00" || d.versao == "4.00"))
                            : (nfe ? (d.versao == "2.00" || d.versao == "2.0") : d.versao == "1.04");
    if (!aceita)
        throw EDocumentoFornecedor(
            "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: " + d.chave);
}

// An NF-e is booked only as the authority authorised it: in the NF-e namespace, in its
// process envelope with the protocol of its own key, authorised (100, or 150 out of time)
// and issued for real, not in the test environment.
void ConfereAutorizacao(const DocumentoFornecedor& d) {
    // A CT-e passes without any of these tests.
    if (d.especie != Especie::NFe) return;
    static const std::string kEspaco = "http://www.portalfiscal.inf.br/nfe";
    const std::string chave = " Chave de Acesso: " + d.chave;
    // The tests go from the outside in: namespace, envelope, protocol, then the protocol's
    // content. Each message can therefore name the first thing that is missing.
    if (d.espacoNomes != kEspaco)
        throw EDocumentoFornecedor("O XML não está no namespace da NF-e: o elemento <NFe> deve estar em " + kEspaco +
                                   (d.espacoNomes.empty() ? " e não traz namespace." : ", não em " + d.espacoNomes + ".") +
                                   chave);
    if (!d.processo)
        throw EDocumentoFornecedor(
            "O XML traz só a NF-e, sem o protocolo de autorização da SEFAZ (<nfeProc> com <protNFe>): apenas notas "
            "autorizadas podem ser lançadas." + chave);
    if (!d.protocolo)
        throw EDocumentoFornecedor(
            "O XML não traz o protocolo de autorização da SEFAZ (<protNFe>): apenas notas autorizadas podem ser "
            "lançadas." + chave);
    // The key was already validated by ConfereChave, so a protocol with no key differs from it and
    // is refused too.
    if (d.chaveProtocolo != d.chave)
        throw EDocumentoFornecedor("O protocolo de autorização do XML é da Chave de Acesso " +
                                   (d.chaveProtocolo.empty() ? std::string("(nenhuma)") : d.chaveProtocolo) +
                                   ", não da chave da NF-e." + chave);
    if (d.situacaoProtocolo != "100" && d.situacaoProtocolo != "150")
        throw EDocumentoFornecedor("A NF-e não está autorizada: o protocolo traz a situação " +
                                   (d.situacaoProtocolo.empty() ? std::string("(nenhuma)") : d.situacaoProtocolo) +
                                   (d.motivoProtocolo.empty() ? std::string() : " (" + d.motivoProtocolo + ")") +
                                   ", e apenas notas autorizadas (100 ou 150) podem ser lançadas." + chave);
    // The note and its protocol each state an environment, and a 2 in either one is enough to
    // refuse.
    if (d.ambiente == "2" || d.ambienteProtocolo == "2")
        throw EDocumentoFornecedor(
            "A NF-e foi emitida em ambiente de homologação (tpAmb 2), sem valor fiscal, e não pode ser lançada." + chave);
}

void ConfereChave(const DocumentoFornecedor& d, std::string_view chaveAberta) {
    // This must come first: it guarantees 44 digits, without which the substr(6, 14) below could
    // throw std::out_of_range. The message shows at most 60 characters, since a malformed key can
    // be any length.
    if (!ChaveAcessoValida(d.chave))
        throw EDocumentoFornecedor("Chave de Acesso inválida no XML: \"" + d.chave.substr(0, 60) +
                                   "\". São exigidos 44 dígitos com o dígito verificador correto.");
    const std::string emitente = Em14(d.emitente.Documento());
    // In the access key the issuer's number follows two digits of state and four of year and
    // month, so it fills the 14 places from index 6.
    if (d.chave.substr(6, 14) != emitente)
        throw EDocumentoFornecedor("O emitente da Chave de Acesso (" + d.chave.substr(6, 14) +
                                   ") não é o emitente do XML (" + d.emitente.Documento() + "). Chave de Acesso: " +
                                   d.chave);
    const std::string aberta = SomenteNumeros(chaveAberta);
    // The key the user opened may carry separators, so only its digits are compared. With no
    // digits in it there is nothing to compare and the test is skipped.
    if (!aberta.empty() && aberta != d.chave)
        throw EDocumentoFornecedor("O XML traz a Chave de Acesso " + d.chave + ", diferente da chave informada " +
                                   std::string(chaveAberta) + ".");
}

void ConfereEmpresa(const DocumentoFornecedor& d, std::int64_t empresa) {
    auto q = NovaQuery(ConfereDocumentoFornecedor_sql::Q_CnpjEmpresa);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    // A company that is not found gives an empty number, which Mesmo never matches, so the
    // document is refused below.
    const std::string cnpj = q->IsEmpty() ? std::string() : SomenteNumeros(q->Fields(0)->AsString());
    if (d.especie == Especie::NFe) {
        // An NF-e belongs to the company only as recipient.
        if (!Mesmo(d.destinatario, cnpj))
            throw EDocumentoFornecedor("CNPJ do Destinatário da Nota não confere com a Empresa selecionada.");
        return;
    }
    // A CT-e may concern the company in several roles, so one match among the five parties is
    // enough.
    for (const Parte* p : {&d.tomador, &d.remetente, &d.expedidor, &d.recebedor, &d.destinatario})
        if (Mesmo(*p, cnpj)) return;
    throw EDocumentoFornecedor(
        "A Empresa selecionada não é a tomadora do serviço nem parte do CTe (remetente, expedidor, recebedor ou "
        "destinatário). Chave de Acesso: " +
        d.chave);
}

// The search is by key within the selected company. One row is enough to refuse, and its number
// and entry date go into the message so the user can find the earlier entry.
void ConfereNaoLancada(const DocumentoFornecedor& d, std::int64_t empresa) {
    auto q = NovaQuery(ConfereDocumentoFornecedor_sql::Q_ConsultaNota);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->ParamByName("CHAVE_ACESSO")->SetAsString(d.chave);
    q->Open();
    if (q->IsEmpty()) return;
    // An existing invoice without an entry date still blocks the import; the message just leaves
    // the date blank.
    const std::string entrada = q->FieldByName("DATA_ENTRADA")->IsNull()
                                    ? std::string()
                                    : core::FormatDateTime("dd/mm/yyyy", q->FieldByName("DATA_ENTRADA")->AsDateTime());
    throw EDocumentoFornecedor(
        "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: " +
        q->FieldByName("NOTA_ENTRADA")->AsString() + "\r" + "Data de Entrada: " + entrada + "\r" +
        "Chave de Acesso: " + d.chave);
}

}  // namespace

bool ChaveAcessoValida(std::string_view chave) {
    // The length is tested first, so the substr and the index 43 below stay inside the text.
    if (chave.size() != 44 || !std::all_of(chave.begin(), chave.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // The last digit is the modulo 11 check digit of the 43 before it, so a single mistyped digit
    // is normally caught here without a query.
    return DigitoModulo11(chave.substr(0, 43), 9, false) == std::string(1, chave[43]);
}

// The document is returned only when every check has passed, so a caller that receives one need
// not repeat them. ConfereChave must stay before ConfereAutorizacao, ConfereEmpresa and
// ConfereNaoLancada, which use d.chave as a valid key.
DocumentoFornecedor ConfereDocumentoFornecedor(std::string_view texto, Especie especie, std::int64_t empresa,
                                               std::string_view chaveAberta, Geracao geracao) {
    DocumentoFornecedor d = LeDocumentoFornecedor(texto, especie);
    ConfereVersao(d, geracao);
    ConfereChave(d, chaveAberta);
    ConfereAutorizacao(d);
    ConfereEmpresa(d, empresa);
    ConfereNaoLancada(d, empresa);
    return d;
}

}  // namespace xmlimport
