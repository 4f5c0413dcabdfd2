#pragma once
// The plain records and enumerations the document manager passes between its operations:
// one record per document kind with the TX2 text being written, the parsed reply of the
// document-manager server, the emission mode chosen and the NFC-e service status.
// Records are copied by value; the TX2 line lists are shared, their writer creates them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/StringList.h"

enum TTipoConexao { tcBDE, tcDBE };
enum TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };
enum TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

using TLinhasTX2 = std::shared_ptr<core::StringList>;

struct TNFe {
    std::int64_t id_nota = 0;
    TLinhasTX2 NFe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
};

struct TCTe {
    std::int64_t id_cte = 0;
    TLinhasTX2 CTe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
};

struct TMDFe {
    std::int64_t id_mdfe = 0;
    TLinhasTX2 MDFe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
    std::string retorno_completo;
};

struct TNFCe {
    std::int64_t id_NFCe = 0;  // ID_CUPOM of KORVA_PDV.CUPOM
    TLinhasTX2 NFCe;
    std::string chave_acesso;
    std::string situacao;
    std::string descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = teNFCE;
};

// One reply line of the document-manager server (lerRetornoManager, ManagerEdoc.h).
struct TRetornoManager {
    std::int64_t id_documento = 0;
    std::string protocolo;
    std::string chaveAcesso;
    std::string digitoChaveAcesso;
    std::string formaEmissao;
    std::string modeloDocumento;
    std::string codigoRetorno;
    std::string descricaoRetorno;
    std::string situacao;
    std::string descricaoSituacao;
    std::string eMailEnviado;
    std::string destinatariosEmail;
    std::string descricaoFormaEmissao;
    std::string dataCancelamento;
    std::string dataAutorizacao;  // "dd/MM/YYYY HH24:MI:ss", as the database conversion reads it
    std::string numero_documento;
    std::string serie_documento;
    std::string protocoloCancelamento;
    std::string xmlDestinatario;
    std::string dataEncerramento;
    std::string protocoloEncerramento;
    std::string retorno_completo;
    bool EPEC = false;
};

struct TFormaEmissao {
    std::int16_t codigo = 1;  // 1 Normal, 4 EPEC, 5 FS-DA, 6 SVC-AN, 7 SVC-RS (NF-e)
    std::string descricao;
    std::string MotivoContingencia;
};

struct TStatusNFCe {
    std::string Ambiente;
    std::string SitScan;
    std::string SitSefaz;
    int Modo = 0;
};

// The unit's one set of cancellation data: filled when the cancellation dialog is
// confirmed, read by the cancellation operations of every document kind.
struct TDadosCancelamento {
    std::string justificativa;
    std::string motivo;
    bool confirmado = false;
    std::int64_t pedidoDestino = 0;
    std::int64_t idRecepcaoProduto = 0;
    int reimprimir = 0;
    // The reception and destination order of each note, when the dialog took them per note.
    std::map<std::int64_t, std::int64_t> recepcaoPorNota;
    std::map<std::int64_t, std::int64_t> destinoPorNota;
    std::string retornoCancelamento;     // the last result of an NF-e or NFS-e cancellation
    std::string retornoCancelamentoCTe;  // the last result of a CT-e cancellation
    std::int64_t idEntidadeUsuario = 0;  // the current user's entity, set with the printer preferences
};

inline TDadosCancelamento& DadosCancelamento() {
    static TDadosCancelamento dados;
    return dados;
}
