#pragma once
// "Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados": the
// fiscal documents a stand-alone note refers to, chosen among the system's
// entry or exit NF-e records of the customer, or typed as the access key of a
// third party's document; inserted in one transaction.
#include "frame/C_Consult_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLineEdit;
class QLabel;
class QDateEdit;
class QRadioButton;
class QWidget;

namespace zelta {

// Why a third party's access key cannot be referenced; empty when it can.
QString RecusaChaveAcessoTerceiro(const QString& chave);

class TF_Nota_Avulsa_Detalhe_Documentos_Referenciados : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;
    void B_LocalizaClick(QObject* sender) override;
    // Inserts the chosen documents (or the typed key) and closes; stays open
    // after a warning, with nothing written.
    void bConfirmarClick();
    void TipoClick();
    // The category search: incoming-note categories for "Entrada", order
    // categories otherwise; a choice goes into the edit and runs its exit.
    void btnCategoriaClick();
    // A category other than empty and "0" shows its description; otherwise "<Todas>".
    void EdtCategoraExit();
    // The entity search among suppliers and customers; a choice runs the exit.
    void btnEntidadeClick();
    void EdtEntidadeExit();

    // The note whose references are added (named as the system names it).
    double vSeqeuncialNotaSaida = 0;
    db::Query Q_Documentos;
    db::DataSource DS_Documentos{QStringLiteral("DS_Documentos"), &Q_Documentos};
    QRadioButton *RBNotaEntrada = nullptr, *RBNotaSaida = nullptr, *rdbTerceiro = nullptr;
    QLineEdit *EdtCategora = nullptr, *EdtEntidade = nullptr, *edtChaveAcesso = nullptr;
    QLabel *lblCategoria = nullptr, *lblEntidade = nullptr;
    ui::SpeedButton *btnCategoria = nullptr, *btnEntidade = nullptr;
    QDateEdit *EdtDataEmissaoInicial = nullptr, *EdtDataEmissaoFinal = nullptr;
    QWidget *pnlFiltros = nullptr, *pnlChave = nullptr;
    ui::SpeedButton *bConfirmar = nullptr, *bCancelar = nullptr;

private:
    int tipoDocumento() const;
};

} // namespace zelta
