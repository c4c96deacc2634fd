#pragma once
// "Detalhes Serviços Exportação": the two editors of a stand-alone note line's
// export ties, one per source document. An indirect export is tied to the
// incoming notes of goods bought for export; a batch export to the outgoing
// remittance notes that formed the batch. Both edit the current row of the
// item form's tie list.
#include "frame/C_DetailGrid5.h"

#include <QString>

class QGridLayout;
class QPushButton;

namespace zelta::ui {
class DBEdit;
}

namespace zelta {

class TF_Nota_Avulsa_Detalhe_Item;

// The layout both editors share: R.E., the source key with its search (F3 too)
// and exit, the source's display fields and the exported quantity.
class TF_VinculoExportacaoItem : public TF_DetailGrid5 {
    Q_OBJECT
public:
    ui::DBEdit* DBEditRE = nullptr;
    ui::DBEdit* DBEditnota = nullptr;
    QPushButton* btnNE = nullptr;
    ui::DBEdit* DBEditqtd = nullptr;

    virtual void btnNEClick() = 0;
    virtual void DBEditnotaExit() = 0;

protected:
    struct Exibicao {
        const char *titulo, *nome, *coluna;
    };
    TF_VinculoExportacaoItem(TF_Nota_Avulsa_Detalhe_Item* item, const char* nome, const char* tituloChave,
                             const char* colunaChave, std::initializer_list<Exibicao> exibidos);
    // The warning of a source that no longer qualifies; the exit stops.
    [[noreturn]] void recusaNota();
    bool editando() const;
    TF_Nota_Avulsa_Detalhe_Item* item_;
};

class TF_Nota_Avulsa_Detalhe_item_exportacao : public TF_VinculoExportacaoItem {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_item_exportacao(TF_Nota_Avulsa_Detalhe_Item* item);
    // The export-purpose purchases of the line's product with a balance left, not tied to this line yet.
    void btnNEClick() override;
    // The chosen incoming note's number, series, date and supplier.
    void DBEditnotaExit() override;
};

class TF_NotaAvulsaDetalheItemExportacaoRemessa : public TF_VinculoExportacaoItem {
    Q_OBJECT
public:
    explicit TF_NotaAvulsaDetalheItemExportacaoRemessa(TF_Nota_Avulsa_Detalhe_Item* item);
    void FormShow(QObject* sender) override;
    // Authorized remittance notes of the remittance natures, tied to nothing, with a batch balance.
    void btnNEClick() override;
    // A changed note brings its data and batch balance; a cleared one clears them.
    void DBEditnotaExit() override;
    // The remittance natures as "5501,6501", or "0" when there are none.
    QString CfopsRemessaFormacaoLote();

    double vOldSequencialNotaSaida = 0;
};

} // namespace zelta
