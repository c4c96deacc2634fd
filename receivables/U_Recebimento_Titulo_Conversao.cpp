#include "receivables/U_Recebimento_Titulo_Conversao.h"

#include "frame/Indisponivel.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_RRelatorioNotaPromissoria.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include <QDateTime>
#include <QLabel>

namespace zelta {

QPointer<TF_Recebimento_Titulo_Conversao> F_Recebimento_Titulo_Conversao;

namespace {

const QString kMascara = ui::valueMask(ui::ValueKind::Money);

QLabel* rotuloNomeado(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The new titles with their names beside the codes; the key -1 opens it empty.
const char* const kSqlDestino =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.NUMERO_TITULO,"
    "       T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.CODIGO_REPRESENTANTE, T.ID_ESPECIE_COBRANCA, T.CODIGO_INDICE,"
    "       T.SEQUENCIAL_ESPECIE_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.VALOR,"
    "       T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.DATA_DESCONTO, T.ABATIMENTO, T.DESPESAS, T.NUMERO_TITULO_BANCO,"
    "       T.OBSERVACAO, T.ORIGEM, T.CODIGO_BANCO, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,"
    "       EM.DESCRICAO DESCRICAO_EMPENHO, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"
    "       SUBSTR(ZELTA_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40)"
    " RAZAO_SOCIAL_REPRESENTANTE,"
    "       EO.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,"
    "       I.DESCRICAO DESCRICAO_INDICE"
    "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.ESPECIE_TITULO E, ZELTA_GER.EMPENHO EM, ZELTA_FIN.CLIENTE C,"
    "       ZELTA_FIS.EMPRESA EO, ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.INDICE I"
    " WHERE E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO"
    "   AND EO.CODIGO_EMPRESA (+) = T.CODIGO_EMPRESA_LOCAL"
    "   AND EC.ID_ESPECIE_COBRANCA (+) = T.ID_ESPECIE_COBRANCA"
    "   AND I.CODIGO_INDICE (+) = T.CODIGO_INDICE"
    "   AND EM.CODIGO_EMPENHO (+) = T.CODIGO_EMPENHO"
    "   AND C.CODIGO_CLIENTE (+) = T.CODIGO_CLIENTE"
    "   AND T.SEQUENCIAL_TITULO_RECEBER = -1";

} // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QWidget* owner)
    : TFilter(owner),
      Q_Titulo_Destino(DataBaseName(), QStringLiteral("Q_Titulo_Destino")),
      DS_Titulo_Destino(QStringLiteral("DS_Titulo_Destino"), &Q_Titulo_Destino),
      form_(F_Recebimento_Titulo) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    setCaption(QStringLiteral("Detalhes Recebimento"));
    Q_Titulo_Destino.sql().setText(QString::fromLatin1(kSqlDestino));
    Q_Titulo_Destino.setCachedUpdates(true);
    Upd_Titulo_Destino.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPENHO, CODIGO_CLIENTE,"
        " DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA,"
        " DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_REPRESENTANTE, CODIGO_EMPRESA,"
        " NUMERO_TITULO_BANCO, ABATIMENTO, DESPESAS, CODIGO_INDICE, CODIGO_BANCO, OBSERVACAO, CODIGO_EMPRESA_LOCAL,"
        " ID_ESPECIE_COBRANCA, USUARIO_CRIACAO, DATA_CRIACAO)"
        " VALUES (:SEQUENCIAL_TITULO_RECEBER, :CODIGO_EMPENHO, :CODIGO_CLIENTE, TRUNC(:DATA_EMISSAO),"
        " TRUNC(:DATA_VENCIMENTO_ORIGINAL), TRUNC(:DATA_VENCIMENTO), :VALOR, :NUMERO_TITULO, :MULTA, :MORA_DIARIA,"
        " :DESCONTO, TRUNC(:DATA_DESCONTO), :SEQUENCIAL_ESPECIE_TITULO, :ORIGEM, :CODIGO_REPRESENTANTE,"
        " :CODIGO_EMPRESA, :NUMERO_TITULO_BANCO, :ABATIMENTO, :DESPESAS, :CODIGO_INDICE, :CODIGO_BANCO,"
        " :OBSERVACAO, :CODIGO_EMPRESA_LOCAL, :ID_ESPECIE_COBRANCA, USER, SYSDATE)"));
    Upd_Titulo_Destino.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = :CODIGO_EMPENHO, DATA_EMISSAO = TRUNC(:DATA_EMISSAO),"
        " DATA_VENCIMENTO_ORIGINAL = TRUNC(:DATA_VENCIMENTO_ORIGINAL), DATA_VENCIMENTO = TRUNC(:DATA_VENCIMENTO),"
        " VALOR = :VALOR, NUMERO_TITULO = :NUMERO_TITULO, MULTA = :MULTA, MORA_DIARIA = :MORA_DIARIA,"
        " DESCONTO = :DESCONTO, DATA_DESCONTO = TRUNC(:DATA_DESCONTO),"
        " SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO,"
        " DESPESAS = :DESPESAS, CODIGO_BANCO = :CODIGO_BANCO, OBSERVACAO = :OBSERVACAO,"
        " CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL,"
        " CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,"
        " CODIGO_INDICE = :CODIGO_INDICE"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"));
    Upd_Titulo_Destino.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"));
    Q_Titulo_Destino.setUpdateObject(&Upd_Titulo_Destino);
    Q_Titulo_Destino.beforeInsert = [this](db::DataSet&) { valor_novo_titulo = TotalOrigem() - TotalDestino(); };
    Q_Titulo_Destino.afterInsert = [this](db::DataSet& d) { Q_Titulo_DestinoAfterInsert(d); };
    Q_Titulo_Destino.beforePost = [this](db::DataSet& d) { Q_Titulo_DestinoBeforePost(d); };
    Q_Titulo_Destino.afterOpen = [](db::DataSet& d) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
            if (db::Field* f = d.findField(QString::fromLatin1(c))) f->setDisplayFormat(kMascara);
        if (db::Field* f = d.findField(QStringLiteral("MORA_DIARIA"))) ui::setValueKind(*f, ui::ValueKind::UnitPrice);
    };

    Label_Cliente = rotuloNomeado("Label_Cliente", this);
    ClientLayout()->addWidget(Label_Cliente);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Origem"), this));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    if (form_) DBGrid1->setDataSource(&form_->DS_Recebimento_Titulo);
    const ui::ColumnSpec origem[] = {
        {nullptr, "CODIGO_EMPRESA", "Empresa", 60},     {nullptr, "SEQUENCIAL_TITULO_RECEBER", "Chave", 70},
        {nullptr, "CODIGO_ESPECIE", "Espécie", 60},     {nullptr, "NUMERO_TITULO", "Número Titulo", 100},
        {nullptr, "DATA_VENCIMENTO", "Vencimento", 85}, {nullptr, "VALOR_BRUTO", "Valor", 95},
    };
    DBGrid1->addColumns(origem, QStringLiteral("DBGrid1_"));
    ClientLayout()->addWidget(DBGrid1, 1);
    b_exclui_origem = new ui::SpeedButton(QStringLiteral("b_exclui_origem"), QStringLiteral("E&xclui"), this);
    Label_Total = rotuloNomeado("Label_Total", this);
    ClientLayout()->addWidget(
        LinhaControles(this, {b_exclui_origem, new QLabel(QStringLiteral("Total"), this), Label_Total}));
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Destino"), this));
    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), this);
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(&DS_Titulo_Destino);
    const ui::ColumnSpec destino[] = {
        {nullptr, "CODIGO_EMPRESA", "Empresa", 60},     {nullptr, "SEQUENCIAL_TITULO_RECEBER", "Chave", 70},
        {nullptr, "CODIGO_ESPECIE", "Espécie", 60},     {nullptr, "NUMERO_TITULO", "Número Título", 100},
        {nullptr, "DATA_VENCIMENTO", "Vencimento", 85}, {nullptr, "VALOR", "Valor", 95},
    };
    DBGrid2->addColumns(destino, QStringLiteral("DBGrid2_"));
    ClientLayout()->addWidget(DBGrid2, 1);
    b_adiciona = new ui::SpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), this);
    b_modifica = new ui::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), this);
    b_exclui = new ui::SpeedButton(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"), this);
    B_Imprime = new ui::SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("Im&prime"), this);
    Label_Total_Titulo = rotuloNomeado("Label_Total_Titulo", this);
    ClientLayout()->addWidget(LinhaControles(this, {b_adiciona, b_modifica, b_exclui, B_Imprime,
                                                    new QLabel(QStringLiteral("Total"), this), Label_Total_Titulo}));

    ui::bindClick(b_exclui_origem, this, &TF_Recebimento_Titulo_Conversao::b_exclui_origemClick);
    ui::bindClick(b_adiciona, this, &TF_Recebimento_Titulo_Conversao::b_adicionaClick);
    ui::bindClick(b_modifica, this, &TF_Recebimento_Titulo_Conversao::b_modificaClick);
    ui::bindClick(b_exclui, this, &TF_Recebimento_Titulo_Conversao::b_excluiClick);
    ui::bindClick(B_Imprime, this, &TF_Recebimento_Titulo_Conversao::B_ImprimeClick);
    DBGrid2->onDblClick = [this](QObject*) { ui::performClick(b_modifica); };
    resize(720, 560);
    fireCreate();
    Detalhe = new TF_Recebimento_Titulo_Conversao_Detalhe(this, &DS_Titulo_Destino);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() = default;

void TF_Recebimento_Titulo_Conversao::AbreDestino() {
    Q_Titulo_Destino.close();
    Q_Titulo_Destino.open();
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    if (form_ && form_->Q_Recebimento_Titulo.active() && !form_->Q_Recebimento_Titulo.isEmpty()) {
        const QVariant cliente = form_->Q_Recebimento_Titulo.fieldByName("CODIGO_CLIENTE").value();
        Label_Cliente->setText(cliente.toString() + QStringLiteral(" - ") +
                               BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                          QStringLiteral("CODIGO_CLIENTE"), QString(), cliente)
                                   .toString());
    }
    if (!Q_Titulo_Destino.active()) AbreDestino();
    Label_Total->setText(core::formatFloat(kMascara, TotalOrigem()));
    Total_Titulo();
}

core::Decimal TF_Recebimento_Titulo_Conversao::TotalOrigem() const {
    return core::Decimal::fromVariant(
        db::Query::scalar(QStringLiteral("SELECT SUM(VALOR_BRUTO) VALOR FROM ZELTA_FIN.WORK_RECEBIMENTO"), {}, 0));
}

core::Decimal TF_Recebimento_Titulo_Conversao::TotalDestino() {
    core::Decimal total;
    if (!Q_Titulo_Destino.active()) return total;
    const db::Bookmark b = Q_Titulo_Destino.bookmark();
    for (Q_Titulo_Destino.first(); !Q_Titulo_Destino.eof(); Q_Titulo_Destino.next())
        total = total + Q_Titulo_Destino.fieldByName("VALOR").asDecimal();
    if (Q_Titulo_Destino.bookmarkValid(b)) Q_Titulo_Destino.gotoBookmark(b);
    return total;
}

void TF_Recebimento_Titulo_Conversao::Total_Titulo() {
    Label_Total_Titulo->setText(core::formatFloat(kMascara, TotalDestino()));
}

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoAfterInsert(db::DataSet& d) {
    // The new title copies the current origin title.
    const qint64 chave = qint64(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_TITULO_RECEBER")));
    d.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(chave);
    d.fieldByName("NUMERO_TITULO").setAsString(QString::number(chave));
    d.fieldByName("ORIGEM").setAsString(QStringLiteral("D"));
    if (form_ && form_->Q_Recebimento_Titulo.active() && !form_->Q_Recebimento_Titulo.isEmpty()) {
        db::DataSet& w = form_->Q_Recebimento_Titulo;
        const QVariant empresa = w.fieldByName("CODIGO_EMPRESA").value();
        d.fieldByName("CODIGO_EMPRESA").setValue(empresa);
        d.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(empresa);
        for (const char* c :
             {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
            d.fieldByName(c).setValue(w.fieldByName(c).value());
        d.fieldByName("DATA_EMISSAO").setValue(w.fieldByName("DATA").value());
        d.fieldByName("RAZAO_SOCIAL_CLIENTE")
            .setValue(BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                 QStringLiteral("CODIGO_CLIENTE"), QString(), w.fieldByName("CODIGO_CLIENTE").value()));
        d.fieldByName("DESCRICAO_EMPENHO")
            .setValue(BuscaValor(QStringLiteral("ZELTA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_EMPENHO"), QString(), w.fieldByName("CODIGO_EMPENHO").value()));
        d.fieldByName("RAZAO_SOCIAL_REPRESENTANTE").setValue(NomeAgente(w.fieldByName("CODIGO_REPRESENTANTE").value()));
        d.fieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
            .setValue(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                 QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
        d.fieldByName("DESCRICAO_ESPECIE_COBRANCA")
            .setValue(BuscaValor(QStringLiteral("ZELTA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                                 w.fieldByName("ID_ESPECIE_COBRANCA").value()));
        d.fieldByName("DESCRICAO_INDICE")
            .setValue(BuscaValor(QStringLiteral("ZELTA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_INDICE"), QString(), w.fieldByName("CODIGO_INDICE").value()));
    }
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"}) d.fieldByName(c).setValue(0);
    d.fieldByName("NUMERO_TITULO_BANCO").setAsString(QStringLiteral("."));
    const QVariant npr = BuscaValor(QStringLiteral("ZELTA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("CODIGO_ESPECIE"), QString(), QStringLiteral("NPR"));
    if (!npr.isNull()) {
        d.fieldByName("CODIGO_ESPECIE").setAsString(QStringLiteral("NPR"));
        d.fieldByName("DESCRICAO_ESPECIE_TITULO").setValue(npr);
    }
    d.fieldByName("VALOR").setAsDecimal(valor_novo_titulo > core::Decimal(0) ? valor_novo_titulo : core::Decimal(0));
}

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforePost(db::DataSet& d) {
    const QString especie = d.fieldByName("CODIGO_ESPECIE").asString().trimmed();
    const QVariant sequencial = especie.isEmpty()
                                    ? QVariant()
                                    : db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM"
                                                                       " ZELTA_FIN.ESPECIE_TITULO"
                                                                       " WHERE CODIGO_ESPECIE = :ESPECIE"),
                                                        {{QStringLiteral("ESPECIE"), especie}});
    if (sequencial.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Espécie do título inválida !"), ui::mtError, ui::mbOK);
        zelta::abort();
    }
    d.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(sequencial);
    const int unificado = Detalhe ? Detalhe->plano_contas_unificado : 0;
    // A title without an allocation code is checked as code 0.
    const QVariant empenho =
        d.fieldByName("CODIGO_EMPENHO").isNull() ? QVariant(0) : d.fieldByName("CODIGO_EMPENHO").value();
    const int doGrupo =
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_GER.EMPENHO E, ZELTA_GER.GRUPO_EMPENHO G"
                                         " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                                         "   AND G.TIPO IN ('R', 'I') AND E.CODIGO_EMPENHO = :EMPENHO"),
                          {{QStringLiteral("EMPENHO"), empenho}}, 0)
            .toInt();
    if (doGrupo == 0) {
        ui::Dialogs::messageDlg(
            unificado != 0
                ? QStringLiteral(
                      "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                : QStringLiteral(
                      "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"),
            ui::mtError, ui::mbOK);
        zelta::abort();
    }
    if (unificado == 1 && !d.fieldByName("CODIGO_EMPENHO").isNull()) {
        const int empresa = d.fieldByName("CODIGO_EMPRESA").asInteger();
        const int valida =
            db::Query::scalar(
                QStringLiteral("SELECT COUNT(*) FROM ZELTA_GER.EMPENHO E, ZELTA_FIS.CONTA_CONTABIL C"
                               " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
                               "   AND C.CONTA = E.CODIGO_EMPENHO"
                               "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
                               "        FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"
                               "   AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
                {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}}, 0)
                .toInt();
        if (valida == 0) {
            ui::Dialogs::messageDlg(
                QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                               "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                ui::mtError, ui::mbOK);
            zelta::abort();
        }
    }
    if (d.fieldByName("VALOR").asDecimal() < core::Decimal(0)) {
        ui::Dialogs::messageDlg(QStringLiteral("Valor não pode ser negativo !"), ui::mtError, ui::mbOK);
        zelta::abort();
    }
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick() {
    if (!form_ || !form_->Q_Recebimento_Titulo.active() || form_->Q_Recebimento_Titulo.isEmpty()) zelta::abort();
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    db::Query& w = form_->Q_Recebimento_Titulo;
    // Only the work row goes, as a unit of its own that never commits the session's other work.
    try {
        db::Transaction t(w.database());
        w.del();
        w.applyUpdates();
        t.commit();
        w.commitUpdates();
    } catch (...) {
        w.cancelUpdates();
        throw;
    }
    Label_Total->setText(core::formatFloat(kMascara, TotalOrigem()));
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick() {
    if (!Detalhe) return;
    Detalhe->NovoRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick() {
    if (!Detalhe || !Q_Titulo_Destino.active() || Q_Titulo_Destino.isEmpty()) return;
    Detalhe->AlteraRegistro(Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick() {
    if (!Q_Titulo_Destino.active() || Q_Titulo_Destino.isEmpty()) return;
    // The title only leaves the cache; nothing was written before OK.
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    Q_Titulo_Destino.del();
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::B_ImprimeClick() {
    // The current new title is not recorded before OK: its note is printed
    // from the dialog, over the titles being converted.
    if (!Q_Titulo_Destino.active() || Q_Titulo_Destino.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum título de destino para imprimir."), ui::mtInformation, ui::mbOK);
        return;
    }
    TF_RRelatorioNotaPromissoria r;
    r.AbreNotaPendente(Q_Titulo_Destino);
    r.print();
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(QObject* sender) {
    if (!form_) return;
    db::Query& origem = form_->Q_Recebimento_Titulo;
    // 1.
    if (!origem.active() || origem.isEmpty() || !Q_Titulo_Destino.active() || Q_Titulo_Destino.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Dados inválidos ! Processo Cancelado."), ui::mtError, ui::mbOK);
        return;
    }
    // 2. To the cent.
    const core::Decimal total = TotalOrigem();
    Label_Total->setText(core::formatFloat(kMascara, total));
    if (total.rounded(2) != TotalDestino().rounded(2)) {
        ui::Dialogs::messageDlg(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser "
                                               "diferentes !\rProcessamento Cancelado."),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    // 3.-6. The new titles, the conversion and its items as one unit.
    db::Query q(DataBaseName());
    {
        db::Transaction t(q.database());
        QList<QVariant> origens;
        for (origem.first(); !origem.eof(); origem.next()) {
            const qint64 titulo = origem.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger();
            form_->ConfereTitulo(titulo);
            origens << titulo;
        }
        origem.first();
        Q_Titulo_Destino.applyUpdates();
        const qint64 conversao = qint64(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_CONVERSAO_TITULO_RECEBER")));
        q.sql().setText(
            QStringLiteral("INSERT INTO ZELTA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE,"
                           " CODIGO_TIPO_BAIXA, ID_EXECUCAO_BAIXA) VALUES (:CONVERSAO, TRUNC(:DATA), :CLIENTE, :TIPO, :EXECUCAO)"));
        q.paramByName(QStringLiteral("EXECUCAO")).setValue(form_ ? form_->ExecucaoBaixa() : QVariant());
        q.paramByName(QStringLiteral("CONVERSAO")).setValue(conversao);
        q.paramByName(QStringLiteral("DATA")).setValue(origem.fieldByName("DATA").value());
        q.paramByName(QStringLiteral("CLIENTE")).setValue(origem.fieldByName("CODIGO_CLIENTE").value());
        q.paramByName(QStringLiteral("TIPO")).setValue(origem.fieldByName("CODIGO_TIPO_BAIXA").value());
        q.execSql();
        auto item = [&](const char* coluna, const QVariant& titulo) {
            db::Query i(DataBaseName());
            i.sql().setText(QStringLiteral("INSERT INTO ZELTA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO,"
                                           " SEQUENCIAL_CONVERSAO, %1) VALUES"
                                           " (ZELTA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :CONVERSAO, :TITULO)")
                                .arg(QString::fromLatin1(coluna)));
            i.paramByName(QStringLiteral("CONVERSAO")).setValue(conversao);
            i.paramByName(QStringLiteral("TITULO")).setValue(titulo);
            i.execSql();
        };
        for (const QVariant& o : origens) item("SEQUENCIAL_TITULO_ORIGEM", o);
        for (Q_Titulo_Destino.first(); !Q_Titulo_Destino.eof(); Q_Titulo_Destino.next())
            item("SEQUENCIAL_TITULO_DESTINO", Q_Titulo_Destino.fieldByName("SEQUENCIAL_TITULO_RECEBER").value());
        t.commit();
    }
    Q_Titulo_Destino.commitUpdates();
    // 7.
    form_->b_executaClick();
    TFilter::B_OKClick(sender);
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick(QObject* sender) {
    TFilter::B_CancelaClick(sender);
    // Nothing was written: the new titles are dropped with the cache.
    if (Q_Titulo_Destino.active()) Q_Titulo_Destino.cancelUpdates();
    if (form_ && form_->Q_Recebimento_Titulo.active()) form_->Q_Recebimento_Titulo.cancelUpdates();
}

} // namespace zelta
