#pragma once
// A supplier's NF-e or a carrier's CT-e read into plain data: header, parties, items with
// their tax groups, volumes, instalments, CT-e components and the documents a CT-e carries.
// One reader for every layout the imports accept; what a later layout adds is read when
// present. Elements are found by their local names, a missing one reads as empty, and every
// amount is kept exactly as the XML wrote it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace xmlimport {

// The file cannot be taken: its message is Portuguese and says why.
class EDocumentoFornecedor : public core::Exception {
public:
    using core::Exception::Exception;
};

// A number as the XML wrote it ("1234.5"), exact; empty when the element is missing.
class Decimal {
public:
    Decimal() = default;
    // Refuses a text that is not a plain decimal number, naming the element.
    static Decimal De(std::string_view texto, std::string_view elemento);
    // The same into this one (left as it was when the text is refused).
    void Le(std::string_view texto, std::string_view elemento);

    bool Vazio() const { return texto_.empty(); }
    // The XML's own text, decimal point and all ("" when missing).
    const std::string& Texto() const { return texto_; }
    // To four decimals (halves to even); 0 when missing.
    core::Currency Moeda() const;
    double Numero() const;

    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    std::string texto_;
};

enum class Especie { NFe, CTe };

struct Parte {
    std::string cnpj, cpf, nome, uf;
    // The CNPJ, or the CPF when there is no CNPJ.
    const std::string& Documento() const { return cnpj.empty() ? cpf : cnpj; }
};

// One ICMS group: its element name and situation (origin and CST, or the CSOSN) with the
// texts the import takes from it.
struct Icms {
    std::string grupo, situacao;
    Decimal aliquota, base, valor, aliquotaSt, baseSt, valorSt, reducao, reducaoSt;
};

struct Imposto {
    std::string grupo, situacao;
    Decimal aliquota, base, valor;
};

struct Item {
    std::int64_t numero = 0;
    std::string codigo, descricao, unidade, cfop;
    // `prod/xPed`: the buyer's purchase-order reference, as written ("" when none).
    std::string pedido;
    Decimal quantidade, unitario, valor, frete, desconto, outras;
    Icms icms;
    Imposto ipi, pis, cofins;
};

struct Volume {
    std::string especie;
    Decimal pesoBruto, pesoLiquido;
};

// One node of the payment group in document order: a `fat` (invoice, with `vOrig`) or a
// `dup` (instalment, with `vDup`).
struct Cobranca {
    std::string elemento, numero, vencimento;  // vencimento as dd/mm/yyyy
    Decimal valorOriginal, valor;
};

struct Componente {
    std::string nome;
    Decimal valor;
};

// A document a CT-e carries: an NF-e by its key, or a paper invoice (model 01 or 04).
struct DocumentoTransportado {
    bool eletronico = false;
    std::string chave, numero, serie, modelo, emissao;  // emissao as dd/mm/yyyy
    Decimal valor;
};

struct DocumentoFornecedor {
    Especie especie = Especie::NFe;
    std::string versao;
    // `Id` as written, and the 44 digits of the key it holds.
    std::string id, chave;
    std::string emissao;  // dd/mm/yyyy, empty when the XML has no date
    std::string numero, serie, modelo, cfop;
    Parte emitente, destinatario;
    // CT-e: the other parties and the one who pays the freight (`toma3` points at one of
    // them, `toma4` names its own).
    Parte remetente, expedidor, recebedor, tomador;
    // NF-e totals (`ICMSTot`).
    Decimal total, produtos, descontos, outras, frete, substituicao, ipi;
    // CT-e: the service's value, its components, its ICMS and where the transport runs.
    Decimal valorPrestacao;
    std::vector<Componente> componentes;
    Icms icmsCte;
    std::string municipioInicio, municipioFim, ufInicio, ufFim;
    std::vector<Item> itens;
    std::vector<Volume> volumes;
    // NF-e `transp/modFrete` ("0" the issuer pays the freight).
    std::string modalidadeFrete;
    std::string placa, ufTransportadora;
    std::vector<Cobranca> cobranca;
    std::vector<DocumentoTransportado> documentos;
    // NF-e: how the file carries its authorisation. The namespace URI of its <NFe>, whether
    // it came in its process envelope (<nfeProc>) and with a protocol (<protNFe>), the
    // environment of the note (`ide/tpAmb`) and the protocol's key, status, reason,
    // environment and number, as written.
    std::string espacoNomes;
    bool processo = false, protocolo = false;
    std::string ambiente;
    std::string chaveProtocolo, situacaoProtocolo, motivoProtocolo, ambienteProtocolo, numeroProtocolo;
};

// Reads the document; raises EDocumentoFornecedor when the text is not XML this reader
// takes ("Arquivo XML inválido: ..." with the reason and the line) or an amount is not a
// number. Files over kLimiteBytesXml or deeper than kLimiteNiveisXml are refused.
DocumentoFornecedor LeDocumentoFornecedor(std::string_view texto, Especie especie);

// 'dd/mm/yyyy' from an XML date or date-time ("2024-03-15T10:20:30-03:00"); "" when the
// text is too short to hold one.
std::string DataXml(std::string_view texto);

inline constexpr std::size_t kLimiteBytesXml = std::size_t(5) << 20;
// Levels of elements below the document element.
inline constexpr int kLimiteNiveisXml = 64;

}  // namespace xmlimport
