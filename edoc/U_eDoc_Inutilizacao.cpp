#include "edoc/U_eDoc_Inutilizacao.h"
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace zelta {

namespace {

TInutilizacaoLocal& rotinaLocal() {
    static TInutilizacaoLocal rotina;
    return rotina;
}

const QString kErroInutilizacao = QStringLiteral("Problemas ao inutilizar faixa de numeração!");

// The company's rows that carry a protocol, newest first. For NFS-e only
// the company's NFS-e series, each in mode "M" (always the manager service).
const char* const kSqlInutilizacoes = R"(SELECT I.ID_INUTILIZACAO_NFE, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL,
       SUBSTR(I.MOTIVO, 1, 250) MOTIVO, I.DATA_CRIACAO, I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO,
       DECODE(I.INDICADOR_OPERACAO, 0, '0 - Entrada', 1, '1 - Saída') OPERACAO,
       DECODE(:NFSE, 0, P.MENSAGEIRO, 'M') MODO
  FROM ZELTA_MAT.INUTILIZACAO_NFE I, ZELTA_NFE.PARAMETROS P
 WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND I.NUMERO_PROTOCOLO IS NOT NULL
   AND P.CODIGO_EMPRESA(+) = I.CODIGO_EMPRESA
   AND (:NFSE = 0
        OR I.SERIE = (SELECT V.SERIE_NFSE FROM ZELTA_VEN.PARAMETROS V WHERE V.CODIGO_EMPRESA = I.CODIGO_EMPRESA))
 ORDER BY I.DATA_CRIACAO DESC, I.ID_INUTILIZACAO_NFE DESC)";

const char* const kSqlConfiguracao = R"(SELECT P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, P.MENSAGEIRO,
       ZELTA.SO_NUMERO(E.CGC) CNPJ, TO_CHAR(SYSDATE, 'YY') ANO
  FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

const char* const kSqlInsere = R"(INSERT INTO ZELTA_MAT.INUTILIZACAO_NFE
  (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO,
   CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)
VALUES
  (:ID_INUTILIZACAO_NFE, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO,
   :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :INDICADOR_OPERACAO))";

// The operation list is changed with the mouse only: a key never moves it.
class IgnoraTeclado : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
    }
};

} // namespace

void RegistraInutilizacaoLocal(TInutilizacaoLocal rotina) { rotinaLocal() = std::move(rotina); }
const TInutilizacaoLocal& InutilizacaoLocal() { return rotinaLocal(); }

bool respostaInutilizacaoRecusada(const QString& resposta) {
    return resposta.contains(QStringLiteral("EXCEPTION"))
        || resposta.contains(QStringLiteral("REJEICAO"), Qt::CaseInsensitive)
        || resposta.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive)
        || !resposta.contains(QStringLiteral("|102|"));
}

QString textoRecusaInutilizacao(const QString& resposta) {
    const qsizetype primeira = resposta.indexOf(u',');
    const qsizetype segunda = primeira < 0 ? -1 : resposta.indexOf(u',', primeira + 1);
    // A reply without two fields before its text is shown whole: nothing of it is lost.
    return segunda < 0 ? resposta : resposta.mid(segunda + 1);
}

void lerRetornoInutilizacao(const QString& resposta, QString& protocolo, QString& mensagem) {
    QString texto = resposta.trimmed();
    texto.replace(u'|', u' ').replace(u';', u' ');
    const qsizetype branco = texto.indexOf(u' ');
    protocolo = branco < 0 ? texto : texto.left(branco);
    const QString resto = branco < 0 ? QString() : texto.mid(branco + 1);
    const qsizetype virgula = resto.indexOf(u',');
    mensagem = virgula < 0 ? resto : resto.mid(virgula + 1);
}

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QWidget* owner)
    : TF_DetailGrid5(owner),
      Q_Inutilizacoes(DataBaseName(), QStringLiteral("Q_Inutilizacoes")),
      DS_Inutilizacoes(QStringLiteral("DS_Inutilizacoes"), &Q_Inutilizacoes) {
    setObjectName(QStringLiteral("F_Inutilizacao_eDoc"));
    setCaption(QStringLiteral("Inutilização"));
    montaTela();
    fireCreate();
}

void TF_Inutilizacao_eDoc::montaTela() {
    B_Novo->hide();
    // The editor's save button is the disablement: nothing else is saved here.
    B_Inutilizar = B_Grava;
    B_Inutilizar->setObjectName(QStringLiteral("B_Inutilizar"));
    B_Inutilizar->setText(QStringLiteral("&Inutilizar"));
    B_Inutilizar->setToolTip(QStringLiteral("Inutilizar a faixa de numeração"));

    auto* entrada = new QGroupBox(this);
    auto* form = new QFormLayout(entrada);
    auto campo = [&](const char* nome, const QString& rotulo, int maximo) {
        auto* e = new QLineEdit(entrada);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(maximo);
        form->addRow(rotulo, e);
        connect(e, &QLineEdit::textEdited, this, [this] { iniciaLinha(); });
        return e;
    };
    edtSerie = campo("edtSerie", QStringLiteral("Série"), 3);
    edtFaixaInicial = campo("edtFaixaInicial", QStringLiteral("Faixa Inicial"), 9);
    edtFaixaFinal = campo("edtFaixaFinal", QStringLiteral("Faixa Final"), 9);
    edtMotivo = campo("edtMotivo", QStringLiteral("Motivo"), 60);
    cbxOperacao = new QComboBox(entrada);
    cbxOperacao->setObjectName(QStringLiteral("cbxOperacao"));
    cbxOperacao->addItems({QStringLiteral("0 - Entrada"), QStringLiteral("1 - Saída")});
    cbxOperacao->setCurrentIndex(1);
    cbxOperacao->installEventFilter(new IgnoraTeclado(cbxOperacao));
    form->addRow(QStringLiteral("Operação"), cbxOperacao);
    ClientLayout()->addWidget(entrada);

    grdInutilizacoes = new ui::DataGrid(QStringLiteral("grdInutilizacoes"), this);
    grdInutilizacoes->setDataSource(&DS_Inutilizacoes);
    grdInutilizacoes->setReadOnly(true);
    const struct {
        const char* nome;
        const char* campo;
        QString titulo;
        int largura;
    } colunas[] = {
        {"colSerie", "SERIE", QStringLiteral("Série"), 45},
        {"colFaixaInicial", "NUMERO_INICIAL", QStringLiteral("Faixa Inicial"), 80},
        {"colFaixaFinal", "NUMERO_FINAL", QStringLiteral("Faixa Final"), 80},
        {"colMotivo", "MOTIVO", QStringLiteral("Motivo"), 240},
        {"colData", "DATA_CRIACAO", QStringLiteral("Data"), 135},
        {"colProtocolo", "NUMERO_PROTOCOLO", QStringLiteral("Protocolo"), 120},
        {"colUsuario", "USUARIO_CRIACAO", QStringLiteral("Usuário"), 80},
        {"colOperacao", "OPERACAO", QStringLiteral("Operação"), 90},
    };
    for (const auto& c : colunas)
        grdInutilizacoes->addColumn(QString::fromLatin1(c.nome), QString::fromLatin1(c.campo), c.titulo, c.largura);
    ClientLayout()->addWidget(grdInutilizacoes, 1);
    FirstTabField = edtSerie;
    resize(900, 460);

    Q_Inutilizacoes.sql().setLines(QString::fromUtf8(kSqlInutilizacoes).split(u'\n'));
}

int TF_Inutilizacao_eDoc::empresa() const {
    if (codigoEmpresa > 0) return codigoEmpresa;
    if (auto* janela = qobject_cast<TF_eDoc*>(parentWidget())) {
        const int daJanela = janela->codigoEmpresaJanela();
        if (daJanela > 0) return daJanela;
    }
    return EmpresaAtual();
}

void TF_Inutilizacao_eDoc::setarTipoInutilizacao(int tipo) { tipoNFSe_ = tipo; }

void TF_Inutilizacao_eDoc::FormShow(QObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    abreLista();
    abreEntrada();
}

void TF_Inutilizacao_eDoc::abreLista() {
    Q_Inutilizacoes.open({{QStringLiteral("CODIGO_EMPRESA"), empresa()},
                          {QStringLiteral("NFSE"), tipoNFSe_ == 0 ? 0 : 1}});
}

void TF_Inutilizacao_eDoc::abreEntrada() {
    for (QLineEdit* e : {edtSerie, edtFaixaInicial, edtFaixaFinal, edtMotivo}) e->clear();
    idNovaLinha_ = 0;
    operacaoNovaLinha_ = -1;
}

// The first keystroke starts the row: its id and its operation are fixed
// then, so a later change of the operation list does not reach it.
void TF_Inutilizacao_eDoc::iniciaLinha() {
    if (idNovaLinha_ > 0) return;
    idNovaLinha_ = ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_INUTILIZACAO_NFE"));
    operacaoNovaLinha_ = cbxOperacao->currentIndex();
}

void TF_Inutilizacao_eDoc::B_GravaClick(QObject* sender) { B_InutilizarClick(sender); }
void TF_Inutilizacao_eDoc::Grava1Click(QObject* sender) { B_InutilizarClick(sender); }

void TF_Inutilizacao_eDoc::B_InutilizarClick(QObject*) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    inutiliza();
}

bool TF_Inutilizacao_eDoc::validaEntrada() {
    struct Regra {
        bool falha;
        QString texto;
        ui::MsgDlgType tipo;
    };
    const QString inicial = edtFaixaInicial->text().trimmed();
    const QString final_ = edtFaixaFinal->text().trimmed();
    bool okInicial = false, okFinal = false;
    const qlonglong nInicial = inicial.toLongLong(&okInicial);
    const qlonglong nFinal = final_.toLongLong(&okFinal);
    const Regra regras[] = {
        {inicial.isEmpty(), QStringLiteral("O Campo faixa inicial deve ser preenchido!"), ui::mtError},
        {final_.isEmpty(), QStringLiteral("O Campo faixa final deve ser preenchido!"), ui::mtError},
        {edtSerie->text().trimmed().isEmpty(), QStringLiteral("O Campo Série deve ser preenchido!"), ui::mtError},
        // A range that is not made of numbers would reach the authority as typed.
        {!okInicial || !okFinal || nInicial < 1,
         QStringLiteral("As faixas inicial e final devem ser números maiores que zero!"), ui::mtError},
        {nFinal < nInicial, QStringLiteral("O campo faixa inicial não pode ser maior que o campo faixa final!"),
         ui::mtWarning},
        {edtMotivo->text().trimmed().size() < 15,
         QStringLiteral("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"), ui::mtError},
    };
    for (const Regra& r : regras) {
        if (!r.falha) continue;
        ui::Dialogs::messageDlg(r.texto, r.tipo, ui::mbOK);
        return false;
    }
    return true;
}

void TF_Inutilizacao_eDoc::inutiliza() {
    if (!validaEntrada()) return;
    iniciaLinha();
    InutilizarFaixa(edtFaixaInicial->text().trimmed(), edtFaixaFinal->text().trimmed(), empresa(),
                    edtSerie->text().trimmed(), edtMotivo->text().trimmed());
}

void TF_Inutilizacao_eDoc::InutilizarFaixa(const QString& numeroInicial, const QString& numeroFinal, int empresa,
                                           const QString& serie, const QString& motivo) {
    try {
        db::Query config(DataBaseName());
        config.open(QString::fromUtf8(kSqlConfiguracao), {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
        if (config.isEmpty())
            throw Exception(QStringLiteral("Os parâmetros de documentos eletrônicos da empresa %1 não estão cadastrados.")
                                .arg(empresa));
        const QString ano = QString::number(config.fieldByName("ANO").asString().toInt());
        const QString cnpj = config.fieldByName("CNPJ").asString();
        const bool manager = tipoNFSe_ != 0 || config.fieldByName("MENSAGEIRO").asString() == u"M";
        if (manager)
            inutilizaPeloManager(numeroInicial, numeroFinal, serie, motivo, ano, cnpj, empresa);
        else
            inutilizaLocal(numeroInicial, numeroFinal, serie, motivo, ano, cnpj, empresa);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(kErroInutilizacao + u'\r' + ui::exceptionMessage(e), ui::mtError, ui::mbOK);
    }
}

void TF_Inutilizacao_eDoc::inutilizaPeloManager(const QString& numeroInicial, const QString& numeroFinal,
                                                const QString& serie, const QString& motivo, const QString& ano,
                                                const QString& cnpj, int empresa) {
    TConexaoManagerEdoc conexao;
    // Settings missing were shown by the connection; nothing is sent.
    if (!conexao.configurarConexaoManager(empresa, cnpj)) return;
    serverUrl_ = conexao.ServerURL();
    const QString edocGrupo =
        db::Query::scalar(QStringLiteral("SELECT EDOC_GRUPO FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                          {{QStringLiteral("E"), empresa}})
            .toString();
    const QString resposta = conexao.post(
        TConexaoManagerEdoc::caminho(tipoNFSe_ != 0 ? QStringLiteral("nfse") : QStringLiteral("nfe"),
                                     QStringLiteral("inutiliza")),
        {{QStringLiteral("Grupo"), edocGrupo},
         {QStringLiteral("CNPJ"), cnpj},
         {QStringLiteral("Ano"), ano},
         {QStringLiteral("Serie"), serie},
         {QStringLiteral("NFIni"), numeroInicial},
         {QStringLiteral("NFFin"), numeroFinal},
         {QStringLiteral("Justificativa"), motivo}});
    if (respostaInutilizacaoRecusada(resposta)) throw Exception(textoRecusaInutilizacao(resposta));
    QString protocolo, mensagem;
    lerRetornoInutilizacao(resposta, protocolo, mensagem);
    setarProtocolo(protocolo);
    setarRetorno(mensagem);
    gravaLinha(serie, numeroInicial, numeroFinal, motivo, empresa, protocolo, nullptr);
    ui::Dialogs::messageDlg(mensagem, ui::mtInformation, ui::mbOK);
    abreLista();
    abreEntrada();
}

void TF_Inutilizacao_eDoc::inutilizaLocal(const QString& numeroInicial, const QString& numeroFinal, const QString& serie,
                                          const QString& motivo, const QString& ano, const QString& cnpj, int empresa) {
    const TPedidoInutilizacaoLocal pedido{ano, cnpj, QStringLiteral("55"), serie, numeroInicial, numeroFinal, motivo};
    TRetornoInutilizacaoLocal r;
    // The manager that opened the dialog asks its own component; otherwise the installed routine.
    auto* gerenciador = dynamic_cast<TF_eDoc*>(parentWidget());
    if (!gerenciador || !gerenciador->inutilizaPeloComponente(pedido, r)) {
        const TInutilizacaoLocal& rotina = InutilizacaoLocal();
        if (!rotina)
            throw Exception(
                QStringLiteral("A inutilização pelo componente local não está disponível nesta instalação."));
        r = rotina(pedido);
    }
    setarProtocolo(r.protocolo);
    setarRetorno(r.descricao);
    ui::Dialogs::messageDlg(r.codigo + QStringLiteral(" - ") + r.descricao, ui::mtInformation, ui::mbOK);
    if (r.codigo != u"102") return;
    gravaLinha(serie, numeroInicial, numeroFinal, motivo, empresa, r.protocolo, &r.xml);
    abreLista();
    abreEntrada();
}

// Inserts the accepted range; on the local road its reply XML goes into the
// same row. Each write is committed at once: an accepted range is never lost
// to a later failure.
void TF_Inutilizacao_eDoc::gravaLinha(const QString& serie, const QString& numeroInicial, const QString& numeroFinal,
                                      const QString& motivo, int empresa, const QString& protocolo,
                                      const QStringList* xml) {
    db::Query insere(DataBaseName());
    {
        db::Transaction t(insere.database());
        insere.sql().setLines(QString::fromUtf8(kSqlInsere).split(u'\n'));
        insere.paramByName(QStringLiteral("ID_INUTILIZACAO_NFE")).setValue(idNovaLinha_);
        insere.paramByName(QStringLiteral("SERIE")).setValue(serie);
        insere.paramByName(QStringLiteral("NUMERO_INICIAL")).setValue(numeroInicial.toLongLong());
        insere.paramByName(QStringLiteral("NUMERO_FINAL")).setValue(numeroFinal.toLongLong());
        insere.paramByName(QStringLiteral("MOTIVO")).setValue(motivo);
        insere.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        insere.paramByName(QStringLiteral("NUMERO_PROTOCOLO")).setValue(protocolo);
        insere.paramByName(QStringLiteral("INDICADOR_OPERACAO")).setValue(operacaoNovaLinha_ < 0 ? 1 : operacaoNovaLinha_);
        insere.execSql();
        t.commit();
    }
    if (!xml) return;
    try {
        db::Query atualiza(DataBaseName());
        db::Transaction t(atualiza.database());
        atualiza.sql().setLines({QStringLiteral("UPDATE ZELTA_MAT.INUTILIZACAO_NFE SET XML = :XML"),
                                 QStringLiteral(" WHERE ID_INUTILIZACAO_NFE = :ID_INUTILIZACAO_NFE")});
        atualiza.paramByName(QStringLiteral("XML")).setValue(xml->join(QStringLiteral("\r\n")));
        atualiza.paramByName(QStringLiteral("ID_INUTILIZACAO_NFE")).setValue(idNovaLinha_);
        atualiza.execSql();
        t.commit();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar o XML da inutilizacao!") + u'\r' + ui::exceptionMessage(e));
    }
}

void InstalaInutilizacao(TF_eDoc& janela) {
    const auto abre = [](int nfse) {
        return [nfse](TF_eDoc& j, db::Query&) {
            TF_Inutilizacao_eDoc dialogo(&j);
            dialogo.setarTipoInutilizacao(nfse);
            dialogo.showModal();
        };
    };
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Inutiliza, abre(0));
    janela.defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::Inutiliza, abre(1));
}

bool TF_eDoc::inutilizaPeloComponente(const TPedidoInutilizacaoLocal&, TRetornoInutilizacaoLocal&) { return false; }

} // namespace zelta
