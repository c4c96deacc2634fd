#pragma once
// The incoming note's detail window as its list, the XML import and the item
// window see it. The window's members are in U_Nota_Entrada_Detalhe_Novo_p.h,
// which only the window's own sources and its tests include, so a change inside
// the window rebuilds only them.
#include "incoming/item/NotaDoItemEntrada.h"

#include <QString>
#include <QVariant>
#include <functional>

class QObject;

namespace zelta {

class TF_Nota_Entrada_Novo;
class TF_Nota_Entrada_Detalhe_Novo;
class TF_Nota_Entrada_Detalhe_Item_Novo;
namespace notaentrada {
struct ContextoGravacao;
}

// Raises an import flag (ImportandoMultiCTe, ImportandoXML) for one import
// and lowers it however the import ends, so no later clerk's post sees it.
class SinalizaImportacao {
public:
    explicit SinalizaImportacao(bool& sinal);
    ~SinalizaImportacao();
    SinalizaImportacao(const SinalizaImportacao&) = delete;
    SinalizaImportacao& operator=(const SinalizaImportacao&) = delete;

private:
    bool& sinal_;
    bool antes_;
};

// "Detalhes Nota Entrada" as the list and the XML import drive it.
class NotaEntradaDetalhe : public NotaDoItemEntrada {
public:
    // The window's class, for its own tests.
    virtual TF_Nota_Entrada_Detalhe_Novo* janelaDetalhe() = 0;

    // Opening as the list asks for it, on the list's note row.
    virtual void PreparaNovo() = 0;
    virtual void PreparaAlteracao() = 0;
    virtual void novoRegistro(db::Query& nota) = 0;
    virtual void alteraRegistro(db::Query& nota) = 0;
    virtual void excluiRegistro(db::Query& nota) = 0;
    // The note's row the window edits, set by an import before it checks the note.
    virtual void usaNota(db::Query* nota) = 0;
    // The category and the company cannot change once the note is saved.
    virtual void TravaCategoria() = 0;
    virtual void TravaEmpresa() = 0;
    // A supplier's note (0) or a customer's return (1): the party's caption and search.
    virtual void HabilitaFornecedorOuCliente(int Devolucao) = 0;
    // What the clerk may do, by the note's situation.
    virtual void ativaDesativaTela(bool status) = 0;
    // Closes (or reopens) the note.
    virtual void b_conferir_notaClick(QObject* sender) = 0;
    // Whether the clerk may type the access key.
    virtual bool chaveAcessoAberta() const = 0;
    // What the list's save rules read of the window: its state, questions and focus targets.
    virtual void preencheContextoGravacao(notaentrada::ContextoGravacao& c, bool gravandoImportada) = 0;

    // The item window, created once with the window.
    TF_Nota_Entrada_Detalhe_Item_Novo* F_Item = nullptr;
    // Set by the XML import for its length; the note it saved.
    bool ImportandoXML = false;
    QVariant SequenceNotaEntradaImportacao;
    // Set for the length of one unattended Multi CT-e import: most item checks
    // then raise kMsgMultiCteInconsistente for the importer to record.
    bool ImportandoMultiCTe = false;
    // Where an unattended Multi CT-e import records an item's inconsistency.
    std::function<void(const QString&)> RegistraInconsistenciaMultiCte;
    // Whether an occurrence report is asked of the note (the import clears it).
    int solicita_boletim_ocorrencia = 0;
};

// The window of the list, parented to it.
NotaEntradaDetalhe* CriaDetalheNotaEntrada(TF_Nota_Entrada_Novo* lista);

} // namespace zelta
