#include "invoices/U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"

#include "billing/PesquisaFrete.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelta {

namespace {

const char* const kSqlDocumentos =
    "SELECT /*PRG# 4488*/ 0 SELECIONAR, DECODE(NF.TIPO_DOCUMENTO, 0, 'Entrada', 'Saída') TIPO_DOCUMENTO_TEXTO, "
    "       M.CODIGO MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, "
    "       NF.CHAVE_ACESSO, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL "
    "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.ENTIDADE E, ZELTA_FIS.MODELO_DOCUMENTO_EFD M "
    " WHERE E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE "
    "   AND M.ID_MODELO_DOCUMENTO_EFD(+) = NF.ID_MODELO_DOCUMENTO_EFD "
    "   AND NF.CATEGORIA = DECODE(:CATEGORIA, 0, NF.CATEGORIA, :CATEGORIA) AND NF.TIPO_DOCUMENTO = :TIPO_DOCUMENTO "
    "   AND NF.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL "
    "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA "
    "                      AND D.ID_NOTA_FISCAL_REFERENCIADA = NF.ID_NOTA_FISCAL) "
    "   AND (NF.TIPO_DOCUMENTO <> 1 OR NVL(NF.SEQUENCIAL_NOTA, 0) <> :NOTA) "
    " ORDER BY NF.DATA_EMISSAO";

const char* const kSqlInsere =
    "BEGIN INSERT /*PRG# 4488*/ INTO ZELTA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, "
    "ID_NOTA_FISCAL_REFERENCIADA, CHAVE_ACESSO) VALUES (ZELTA_MAT.SQ_NOTA_SAIDA_DOCUMENTOS.NEXTVAL, :NOTA, :ID, "
    ":CHAVE); END;";

// The incoming-note categories are keyed by CODIGO_CATEGORIA, which the
// incoming side names sequencial_categoria_entrada.
const char* const kSqlCategoriasEntrada =
    "SELECT /*PRG# 4488*/ C.CODIGO_CATEGORIA \"Código\", C.DESCRICAO \"Descrição\" "
    "  FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C ORDER BY 1";
const char* const kSqlCategoriasSaida =
    "SELECT /*PRG# 4488*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\" "
    "  FROM ZELTA_VEN.CATEGORIA_PEDIDO C ORDER BY 1";
const char* const kSqlEntidades =
    "SELECT /*PRG# 4488*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\" FROM ZELTA_VEN.ENTIDADE E "
    " WHERE E.CODIGO_ENTIDADE IS NOT NULL "
    "   AND (EXISTS (SELECT 1 FROM ZELTA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = E.ID_ENTIDADE) "
    "        OR EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)) "
    " ORDER BY 2";

const ui::ColumnSpec kColunas[] = {
    {nullptr, "SELECIONAR", "", 30},
    {nullptr, "ESPECIE", "Espécie", 60},
    {nullptr, "SERIE", "Série", 50},
    {nullptr, "NUMERO_DOCUMENTO", "Documento", 90},
    {nullptr, "CATEGORIA", "Categoria", 70},
    {nullptr, "DATA_EMISSAO", "Emissão", 90},
    {nullptr, "CHAVE_ACESSO", "Chave de Acesso", 320},
};

} // namespace

QString RecusaChaveAcessoTerceiro(const QString& chave) {
    if (chave.trimmed().isEmpty())
        return QStringLiteral("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados");
    if (chave.length() != 44) return QStringLiteral("Chave de Acesso deve possuir 44 dígitos");
    return {};
}

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* owner)
    : TF_Consult_Form5(owner), Q_Documentos(DataBaseName(), QStringLiteral("Q_Documentos")) {
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Documentos_Referenciados"));
    setCaption(QStringLiteral("Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados"));
    Q_Documentos.sql().setText(QString::fromUtf8(kSqlDocumentos));
    // The choice column is the clerk's alone: kept in the rows, never written.
    Q_Documentos.setCachedUpdates(true);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    auto* tipos = new QWidget(corpo);
    auto* ht = new QHBoxLayout(tipos);
    RBNotaEntrada = new QRadioButton(QStringLiteral("Entrada"), tipos);
    RBNotaSaida = new QRadioButton(QStringLiteral("Saída"), tipos);
    rdbTerceiro = new QRadioButton(QStringLiteral("Terceiro"), tipos);
    RBNotaEntrada->setObjectName(QStringLiteral("RBNotaEntrada"));
    RBNotaSaida->setObjectName(QStringLiteral("RBNotaSaida"));
    rdbTerceiro->setObjectName(QStringLiteral("rdbTerceiro"));
    for (QRadioButton* r : {RBNotaEntrada, RBNotaSaida, rdbTerceiro}) {
        ht->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) TipoClick();
        });
    }
    ht->addStretch(1);
    v->addWidget(tipos);
    pnlFiltros = new QWidget(corpo);
    auto* g = new QGridLayout(pnlFiltros);
    EdtCategora = new QLineEdit(QStringLiteral("0"), pnlFiltros);
    EdtEntidade = new QLineEdit(pnlFiltros);
    lblEntidade = new QLabel(pnlFiltros);
    EdtDataEmissaoInicial = new QDateEdit(pnlFiltros);
    EdtDataEmissaoFinal = new QDateEdit(pnlFiltros);
    EdtCategora->setObjectName(QStringLiteral("EdtCategora"));
    EdtEntidade->setObjectName(QStringLiteral("EdtEntidade"));
    lblCategoria = new QLabel(QStringLiteral("< Todas >"), pnlFiltros);
    lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
    lblEntidade->setObjectName(QStringLiteral("lblEntidade"));
    btnCategoria = new ui::SpeedButton(QStringLiteral("btnCategoria"), QStringLiteral("..."), pnlFiltros,
                                       QStringLiteral("Pesquisar (F3)"));
    btnEntidade = new ui::SpeedButton(QStringLiteral("btnEntidade"), QStringLiteral("..."), pnlFiltros,
                                      QStringLiteral("Pesquisar (F3)"));
    g->addWidget(new QLabel(QStringLiteral("Categoria"), pnlFiltros), 0, 0);
    g->addWidget(EdtCategora, 0, 1);
    g->addWidget(btnCategoria, 0, 2);
    g->addWidget(lblCategoria, 0, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Entidade"), pnlFiltros), 1, 0);
    g->addWidget(EdtEntidade, 1, 1);
    g->addWidget(btnEntidade, 1, 2);
    g->addWidget(lblEntidade, 1, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Emissão"), pnlFiltros), 2, 0);
    g->addWidget(EdtDataEmissaoInicial, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), pnlFiltros), 2, 2);
    g->addWidget(EdtDataEmissaoFinal, 2, 3);
    g->setColumnStretch(5, 1);
    v->addWidget(pnlFiltros);
    pnlChave = new QWidget(corpo);
    auto* hc = new QHBoxLayout(pnlChave);
    edtChaveAcesso = new QLineEdit(pnlChave);
    edtChaveAcesso->setObjectName(QStringLiteral("edtChaveAcesso"));
    edtChaveAcesso->setMaxLength(60);
    hc->addWidget(new QLabel(QStringLiteral("Chave Acesso"), pnlChave));
    hc->addWidget(edtChaveAcesso, 1);
    v->addWidget(pnlChave);
    auto* grade = new ui::DataGrid(QStringLiteral("gridDocumentos"), corpo);
    grade->setDataSource(&DS_Documentos);
    grade->addColumns(kColunas, QStringLiteral("gridDocumentosReferenciados"));
    v->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    bConfirmar = new ui::SpeedButton(QStringLiteral("bConfirmar"), QStringLiteral("&Confirmar"), corpo);
    bCancelar = new ui::SpeedButton(QStringLiteral("bCancelar"), QStringLiteral("C&ancelar"), corpo);
    botoes->addStretch(1);
    botoes->addWidget(bConfirmar);
    botoes->addWidget(bCancelar);
    v->addLayout(botoes);
    ClientLayout()->addWidget(corpo, 1);
    B_Localiza->setText(QStringLiteral("&Localizar"));
    b_detalhe->hide();
    b_imprime->hide();
    ui::bindClick(bConfirmar, this, [this](QObject*) { bConfirmarClick(); });
    ui::bindClick(bCancelar, this, [this](QObject*) { close(); });
    ui::bindClick(btnCategoria, this, [this](QObject*) { btnCategoriaClick(); });
    ui::bindClick(btnEntidade, this, [this](QObject*) { btnEntidadeClick(); });
    pesquisafrete::LigaF3(EdtCategora, btnCategoria);
    pesquisafrete::LigaF3(EdtEntidade, btnEntidade);
    connect(EdtCategora, &QLineEdit::editingFinished, this, [this] { EdtCategoraExit(); });
    connect(EdtEntidade, &QLineEdit::editingFinished, this, [this] { EdtEntidadeExit(); });
    resize(720, 460);
    fireCreate();
}

int TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::tipoDocumento() const {
    return RBNotaEntrada->isChecked() ? 0 : rdbTerceiro->isChecked() ? 2 : 1;
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::FormShow(QObject* sender) {
    TF_Consult_Form5::FormShow(sender);
    const QDate hoje = DataHoraServidor().date();
    EdtDataEmissaoInicial->setDate(hoje.addDays(-30));
    EdtDataEmissaoFinal->setDate(hoje);
    EdtEntidade->setText(BuscaValor(QStringLiteral("ZELTA_MAT.NOTA_SAIDA"), QStringLiteral("CODIGO_CLIENTE"),
                                    QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QString(), qint64(vSeqeuncialNotaSaida))
                             .toString());
    EdtEntidadeExit();
    RBNotaSaida->setChecked(true);
    TipoClick();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TipoClick() {
    const bool terceiro = rdbTerceiro->isChecked();
    pnlChave->setVisible(terceiro);
    pnlFiltros->setVisible(!terceiro);
    findChild<ui::DataGrid*>(QStringLiteral("gridDocumentos"))->setVisible(!terceiro);
    if (terceiro) return;
    EdtCategora->setText(QStringLiteral("0"));
    EdtCategoraExit();
    B_LocalizaClick(nullptr);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::btnCategoriaClick() {
    EdtCategora->setFocus();
    const QVariant codigo = pesquisafrete::Pesquisa(
        QString::fromUtf8(RBNotaEntrada->isChecked() ? kSqlCategoriasEntrada : kSqlCategoriasSaida), 1, 2);
    if (!codigo.isValid() || codigo.isNull()) return;
    EdtCategora->setText(codigo.toString());
    EdtCategoraExit();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtCategoraExit() {
    const QString codigo = EdtCategora->text().trimmed();
    bool numero = false;
    const qint64 categoria = codigo.toLongLong(&numero);
    if (!numero || categoria == 0) {
        // Text that is no code reads as every category, as an empty edit does.
        EdtCategora->setText(QStringLiteral("0"));
        lblCategoria->setText(QStringLiteral("<Todas>"));
        return;
    }
    const bool entrada = RBNotaEntrada->isChecked();
    lblCategoria->setText(BuscaValor(entrada ? QStringLiteral("ZELTA_MAT.CATEGORIA_NOTA_ENTRADA")
                                             : QStringLiteral("ZELTA_VEN.CATEGORIA_PEDIDO"),
                                     QStringLiteral("DESCRICAO"),
                                     entrada ? QStringLiteral("CODIGO_CATEGORIA")
                                             : QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                     QString(), categoria)
                              .toString());
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::btnEntidadeClick() {
    EdtEntidade->setFocus();
    const QVariant codigo = pesquisafrete::Pesquisa(QString::fromUtf8(kSqlEntidades), 1, 2);
    if (!codigo.isValid() || codigo.isNull()) return;
    EdtEntidade->setText(codigo.toString());
    EdtEntidadeExit();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtEntidadeExit() {
    bool numero = false;
    const qint64 codigo = EdtEntidade->text().trimmed().toLongLong(&numero);
    lblEntidade->setText(!numero ? QString()
                                 : BuscaValor(QStringLiteral("ZELTA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                              QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo)
                                       .toString());
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::B_LocalizaClick(QObject* sender) {
    TF_Consult_Form5::B_LocalizaClick(sender);
    bool ok = false;
    const qint64 categoria = EdtCategora->text().trimmed().toLongLong(&ok);
    const qint64 entidade = EdtEntidade->text().trimmed().toLongLong();
    Q_Documentos.close();
    Q_Documentos.open({{QStringLiteral("CODIGO_ENTIDADE"), entidade},
                       {QStringLiteral("CATEGORIA"), ok ? categoria : 0},
                       {QStringLiteral("TIPO_DOCUMENTO"), tipoDocumento()},
                       {QStringLiteral("DATA_INICIAL"), QDateTime(EdtDataEmissaoInicial->date(), QTime(0, 0))},
                       {QStringLiteral("DATA_FINAL"), QDateTime(EdtDataEmissaoFinal->date(), QTime(23, 59, 59))},
                       {QStringLiteral("NOTA"), qint64(vSeqeuncialNotaSaida)}});
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::bConfirmarClick() {
    const bool terceiro = rdbTerceiro->isChecked();
    // A third party's document is never one of the listed records.
    if (terceiro) B_LocalizaClick(nullptr);
    const QString chave = edtChaveAcesso->text().trimmed();
    if (terceiro) {
        const QString recusa = RecusaChaveAcessoTerceiro(chave);
        if (!recusa.isEmpty()) {
            ui::Dialogs::messageDlg(recusa, ui::mtWarning, ui::mbOK);
            return;
        }
    }
    int inseridos = 0;
    const auto insere = [&](const QVariant& id, const QVariant& chaveAcesso) {
        db::Query q(DataBaseName());
        q.sql().setText(QString::fromUtf8(kSqlInsere));
        q.paramByName(QStringLiteral("NOTA")).setValue(qint64(vSeqeuncialNotaSaida));
        q.paramByName(QStringLiteral("ID")).setValue(id);
        q.paramByName(QStringLiteral("CHAVE")).setValue(chaveAcesso);
        q.execSql();
        ++inseridos;
    };
    try {
        db::Transaction t(Q_Documentos.database());
        Q_Documentos.first();
        while (!Q_Documentos.eof()) {
            if (Q_Documentos.fieldByName("SELECIONAR").asInteger() == 1)
                insere(Q_Documentos.fieldByName("ID_NOTA_FISCAL").value(), QVariant());
            Q_Documentos.next();
        }
        if (terceiro) insere(QVariant(), chave);
        if (inseridos == 0) {
            t.rollback();
            ui::Dialogs::messageDlg(
                QStringLiteral("Selecione ao menos um documento para Confirmar a Inserção de Documentos Referenciados"),
                ui::mtWarning, ui::mbOK);
            return;
        }
        t.commit();
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Problemas ao Inserir Documentos Referenciados\r") + TraduzMensagemErro(QString::fromUtf8(e.what())),
            ui::mtError, ui::mbOK);
        return;
    }
    close();
}

} // namespace zelta
