#pragma once
// TF_Notify: the e-mail notification window. The library sends no mail itself: the
// user picks recipients, sender, subject and message (from templates), adds files,
// and the window writes one KORVA.NOTIFICACAO row per recipient, not yet sent, with
// the files in KORVA.NOTIFICACAO_ANEXO, for the sending service to pick up.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "shell/Variant.h"
#include "shell/forms/C_Form5.h"
#include "shell/forms/U_Notify.form.h"

// A text list whose entries carry an object, in insertion order (keys may repeat;
// IndexOf finds the first, ignoring case).
template <class T>
class TListaObjetos {
public:
    struct Item {
        std::string chave;
        std::shared_ptr<T> objeto;
    };
    void Add(std::string chave, std::shared_ptr<T> objeto) { itens_.push_back({std::move(chave), std::move(objeto)}); }
    int Count() const { return int(itens_.size()); }
    const std::string& Strings(int i) const { return itens_.at(size_t(i)).chave; }
    T* Objects(int i) const { return itens_.at(size_t(i)).objeto.get(); }
    std::shared_ptr<T> Shared(int i) const { return itens_.at(size_t(i)).objeto; }
    int IndexOf(const std::string& chave) const;
    void Delete(int i) { itens_.erase(itens_.begin() + i); }
    void Clear() { itens_.clear(); }

private:
    std::vector<Item> itens_;
};

// A template tag ("<LISTA_ANEXO>") and what replaces it.
struct TTag {
    Variant variavel;
    Variant valor;
};

// A recipient of notifications and the tags its texts are filled with.
class TEntidade {
public:
    Variant idEntidade;
    TListaObjetos<TTag> ListaTags;  // keyed by variavel
    void adicionarTag(const Variant& variavel, const Variant& valor);
    void adicionarTag(std::shared_ptr<TTag> tag);
};

struct TAnexo {
    Variant nomeArquivo;
    Variant caminhoArquivo;
    Variant tamanhoArquivo;           // display text
    Variant idEntidade = Variant(0);  // 0: for every recipient
};

class TNotificacoes {
public:
    Variant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    TListaObjetos<TAnexo> ListaAnexos;  // keyed by file name
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using TListaEntidades = TListaObjetos<TEntidade>;  // keyed by the entity id as text
using TListaNotificacoes = TListaObjetos<TNotificacoes>;

class TF_Notify : public TF_Single_Form5, public TF_Notify_Componentes {
public:
    explicit TF_Notify(ui::Component* AOwner);
    ~TF_Notify() override;
    const char* ClassName() const override { return "TF_Notify"; }


    Variant idProcesso;
    std::string vTabela;
    Variant codigoEmpresa;
    TListaEntidades ListaEntidades;
    TListaObjetos<TAnexo> listaAnexos;

    void gerenciarNotificacoes(const std::string& tabela, const TListaEntidades& ListaEntidade, bool vExibiListaAnexos,
                               const Variant& vCodigoEmpresa, const Variant& idTipoProcesso);
    bool adicionarAnexo(const TAnexo& anexo, const Variant& idEntidade);
    // True when every notification and attachment was written.
    bool notificar(const TListaNotificacoes& lista);
    static std::string getTamanhoArquivoFormatado(const std::string& caminho);
    static std::string SubstituiVariavelMensagem(const TListaObjetos<TTag>& tags, const std::string& texto);
    static bool EmailValido(const std::string& email);
    // The kind of address a process works with: 'FI', 'CP' or 'PE'.
    static std::string TipoEmailProcesso(const Variant& processo);
    static std::string NomeTipoEmail(const std::string& tipo);

    void FormShow(ui::Component* Sender);
    void btnEnviarClick(ui::Component* Sender);
    void btnSelecionarTodosClick(ui::Component* Sender);
    void btnDesmarcarTodosClick(ui::Component* Sender);
    void btnInverterSelecaoClick(ui::Component* Sender);
    void btnEmailDestinatarioClick(ui::Component* Sender);
    void btnLocalizarAssuntoClick(ui::Component* Sender);
    void btnAnexarArquivoClick(ui::Component* Sender);
    void btnRemoverAnexoClick(ui::Component* Sender);
    void lvAnexosDblClick(ui::Component* Sender);

private:
    void PreencheDestinatarios();
    void MarcaTodos(int modo);  // 1 check, 0 clear, -1 invert
    void ListaAnexosNaTela();
    int AnexoSelecionado() const;
    // Stops at the first failure with its warning.
    bool ValidaNotificacoes(const TListaNotificacoes& lista);
    void CadastraEmails(const TListaNotificacoes& lista);
};

template <class T>
int TListaObjetos<T>::IndexOf(const std::string& chave) const {
    for (size_t i = 0; i < itens_.size(); ++i)
        if (core::SameText(itens_[i].chave, chave)) return int(i);
    return -1;
}
