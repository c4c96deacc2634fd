// Incoming-invoice list, XML import tab: the company's XML manager, the
// recipient manifestation, the forced XML download and the generation of an
// incoming invoice from a supplier's document.
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/list/LeituraCTeDaLista.h"
#include "incoming/list/U_Nota_Entrada_Novo_Mde_p.h"
#include "incoming/list/U_Notas_Destinadas_Mde.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "frame/C_DetailGridBase.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/Application.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <memory>

namespace zelta {

namespace {

using notaentrada::executaSql;

const QColor kRoxo(128, 0, 128);

// The CRLF pair comes first in the pattern so that it counts as one break: "a\r\nb" gives two
// lines, not three. An empty text gives a list with one empty line, not an empty list.
QStringList linhasDe(const QString& texto) {
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    return texto.split(quebra);
}

// The settings the XML manager needs, with the line each one's absence writes.
struct ConfiguracaoManager {
    // Column of Q_ParametrosEDoc whose trimmed value must not be empty.
    const char* campo;
    const char* falta;
};
// ConectarManagerXml goes through the whole table before giving up, so the clerk sees every
// missing setting at once.
const ConfiguracaoManager kConfiguracoes[] = {
    {"XML_HOST", "Atenção! Host não configurado!"},
    {"XML_PORTA", "Atenção! Porta não configurada!"},
    {"XML_GRUPO", "Atenção! Grupo não configurado!"},
    {"XML_USUARIO", "Atenção! Usuario não configurado!"},
    {"XML_SENHA", "Atenção! Senha não configurada!"},
    {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
};

// The event a position of the dialog's list sends: its code and whether it is the CT-e disagreement.
struct EventoManifesto {
    // Code sent as the event type and stored in the history for an NF-e; the CT-e branch does not
    // use it.
    const char* tipo;
    bool desacordo;
};
// Indexed by the position in the dialog's ComboBox1, so position 0 sends "2" and position 1 sends
// "1". The last entry is the CT-e disagreement, which is stored in the history as "X".
const EventoManifesto kEventos[] = {{"2", false}, {"1", false}, {"3", false}, {"4", false}, {"1", true}};

// Writes one history row and commits inside the same block, so an event the tax authority has
// accepted stays recorded even if a later key fails. The commit also covers whatever else is
// pending in that session. The list shows the newest row of a key as its manifestation.
void gravaHistorico(const QString& chave, const QString& evento, const QString& retorno) {
    executaSql(QStringLiteral("begin\n"
                              "   insert into zelta_nfe.historico_manifesto "
                              "(id_historico_manifesto, chave_acesso, data_evento, evento, justificativa, usuario, webservice_retorno)\n"
                              "   values (zelta_nfe.sq_historico_manifesto.nextval, :chave_acesso, sysdate, :evento, null, user, "
                              ":webservice_retorno);\n"
                              "   commit;\n"
                              "end;"),
               {{QStringLiteral("chave_acesso"), chave},
                {QStringLiteral("evento"), evento},
                {QStringLiteral("webservice_retorno"), retorno}});
}

// Gives the database's time as, for example, "2024-05-31T14:07:09", without a time zone; the
// callers supply the offset from the state.
QString dataHoraEventoBanco() {
    return db::Query::scalar(QStringLiteral("select to_char(current_date, 'RRRR-MM-DD')||'T'||to_char(current_date, "
                                            "'HH24:MI:SS') as data_hora_evento from dual"))
        .toString();
}

} // namespace

// --- Small lookups ------------------------------------------------------------------------

QString TF_Nota_Entrada_Novo::DescricaoSituacaoSefaz(const QString& letra) {
    // Anything other than "A" or "C", an empty letter included, counts as denied.
    if (letra == u"A") return QStringLiteral("AUTORIZADA");
    if (letra == u"C") return QStringLiteral("CANCELADA");
    return QStringLiteral("DENEGADA");
}

// An empty result means that the operation may go on; otherwise it is the text to show the clerk.
QString TF_Nota_Entrada_Novo::VerificarNotaCancelada(const QString& situacao) {
    return situacao.toUpper() == u"CANCELADA" ? QStringLiteral("Operação não permitida, a Nota está Cancelada.") : QString();
}

// Turns the state code that opens an access key into the state's abbreviation, with an empty
// string as the fallback.
QString TF_Nota_Entrada_Novo::UfPorCodigoOrgaoSefaz(int codigo) {
    return db::Query::scalar(QStringLiteral("select uf from zelta_mat.estado where codigo_orgao_sefaz = :pcodigo_orgao_sefaz"),
                             {{QStringLiteral("pcodigo_orgao_sefaz"), codigo}}, QString())
        .toString();
}

// The reverse lookup, used by the forced download, where the distribution service is asked with
// the state's code rather than its abbreviation.
QString TF_Nota_Entrada_Novo::CodigoOrgaoSefazPorUf(const QString& uf) {
    return db::Query::scalar(QStringLiteral("select codigo_orgao_sefaz from zelta_mat.estado where uf = :puf"),
                             {{QStringLiteral("puf"), uf}}, QString())
        .toString();
}

// --- The XML manager -----------------------------------------------------------------------

void TF_Nota_Entrada_Novo::ConectarManagerXml() {
    // Closed and opened again so that the settings belong to the company selected now, not to the
    // one of an earlier call.
    Q_ParametrosEDoc.close();
    Q_ParametrosEDoc.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    Q_ParametrosEDoc.open();
    const auto valor = [this](const char* campo) { return Q_ParametrosEDoc.fieldByName(campo).asString().trimmed(); };
    bool completo = true;
    for (const ConfiguracaoManager& c : kConfiguracoes) {
        if (!valor(c.campo).isEmpty()) continue;
        AdicionarLog(QString::fromUtf8(c.falta), Qt::red);
        completo = false;
    }
    // The delimiter is given a value before the check below can throw, so e_delimitador is never
    // left empty.
    e_delimitador = valor("EDOC_DELIMITADOR").isEmpty() ? QStringLiteral("|") : valor("EDOC_DELIMITADOR");
    const QString cnpj = valor("CNPJ");
    // Stops here before the address or the headers are touched; the log lines above say which
    // settings are missing.
    if (!completo) throw Exception(QStringLiteral("Atenção! Host não configurado para CNPJ ") + cnpj);
    const QString host = valor("XML_HOST");
    ServerURL = (host.left(4).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ? QString() : QStringLiteral("http://")) +
                host + u':' + valor("XML_PORTA");
    // IdHTTP1 outlives this call, so the headers of the previously connected company are removed
    // before the new ones are set.
    for (const char* h : {"encode", "cnpj", "grupo"}) IdHTTP1.removeHeader(h);
    IdHTTP1.setHeader("encode", "true");
    IdHTTP1.setHeader("cnpj", cnpj.toUtf8());
    IdHTTP1.setHeader("grupo", valor("XML_GRUPO").toUtf8());
    // The password is passed as stored, without the trimming the other settings get, since blanks
    // at its ends could belong to it.
    IdHTTP1.setBasicAuth(valor("XML_USUARIO"), Q_ParametrosEDoc.fieldByName("XML_SENHA").asString());
    AdicionarLog(QStringLiteral("Conectado no e-Doc (") + ServerURL + QStringLiteral("). CNPJ: ") + cnpj, Qt::black);
}

// --- Manifestation -----------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::b_mdeClick(QObject*) {
    if (!Q_ImportaXML.active() || Q_ImportaXML.isEmpty()) return;
    if (ContarSelecionadas() == 0) {
        AdicionarLog(QStringLiteral("Nenhuma nota foi selecionada para Manifestar!"), Qt::red);
        return;
    }
    // Throws when a setting is missing, so the dialog does not open without a usable
    // configuration. It also opens Q_ParametrosEDoc, from which the next lines read the time zone.
    ConectarManagerXml();
    auto dialogo = std::make_unique<TF_Notas_Destinadas_Mde>(this);
    dialogo->edFuso->setText(Q_ParametrosEDoc.fieldByName("FUSO_HORARIO").asString());
    dialogo->Memo1->clear();
    QStringList chaves;
    QString especie, invalido, ciencia;
    // Collects the keys of the ticked rows. Species and flags end up with the values of the last
    // ticked row, because the whole batch is sent as one species.
    for (int linha = 0; linha < Q_ImportaXML.rowCount(); ++linha)
        Q_ImportaXML.atRow(linha, [&] {
            if (Q_ImportaXML.fieldByName("CHECK").asString() != u"1") return;
            chaves << Q_ImportaXML.fieldByName("CHAVE").asString();
            especie = Q_ImportaXML.fieldByName("ESPECIE").asString();
            invalido = Q_ImportaXML.fieldByName("ARQUIVO_XML_INVALIDO").asString();
            ciencia = Q_ImportaXML.fieldByName("CIENCIAOPERACAO_CONFIRMADA").asString();
        });
    dialogo->Memo1->setPlainText(chaves.join(u'\n'));
    redtResultado->clear();
    // One batch takes 1 to 50 keys; with 51 ticked nothing is sent and the dialog is not shown.
    if (chaves.isEmpty() || chaves.size() > 50) {
        AdicionarLog(QStringLiteral("Selecione no mímino 1 chave e no máximo 50 chaves."), Qt::red);
        return;
    }
    // For an NF-e the disagreement entry is removed. It is the last one, so the remaining
    // positions still match kEventos.
    if (especie != u"CTE") {
        dialogo->ComboBox1->setCurrentIndex(0);
        dialogo->ComboBox1->setEnabled(true);
        dialogo->ComboBox1->removeItem(4);
    } else {
        // A CT-e can only be answered with the disagreement, so that entry is chosen and the combo
        // locked.
        dialogo->ComboBox1->setCurrentIndex(4);
        dialogo->ComboBox1->setEnabled(false);
    }
    if (dialogo->showModal() != ui::mrOk) return;
    // A borrowed pointer: the dialog still belongs to the local unique_ptr. The guard is declared
    // after it and so clears mde_ before the dialog is destroyed.
    mde_ = dialogo.get();
    const auto fim = qScopeGuard([this] { mde_ = nullptr; });
    EnviarManifestacao(especie, invalido, ciencia);
}

// Sends the chosen event for each key in the dialog, one request at a time, and logs the answer. A
// refused key does not stop the ones after it. Without a dialog in mde_ it does nothing.
void TF_Nota_Entrada_Novo::EnviarManifestacao(const QString& especie, const QString&, const QString&) {
    if (!mde_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor and hides the bar on every way out, including an exception thrown by a
    // web service call.
    const auto fim = qScopeGuard([this] {
        ProgressBar1->hide();
        QApplication::restoreOverrideCursor();
    });
    redtResultado->clear();
    // The keys are read from the dialog's text, not from the grid, so what stands there when it is
    // confirmed is what gets sent. Blank lines are skipped in the loop.
    const QStringList chaves = linhasDe(mde_->Memo1->toPlainText());
    // The loop counts from 0, so three keys give a range of 0 to 2. A single key gives 0 to 0,
    // which Qt draws as a busy bar.
    ProgressBar1->setMaximum(qMax(0, int(chaves.size()) - 1));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    AdicionarLog(QString(), kRoxo);
    const int item = qBound(0, mde_->ComboBox1->currentIndex(), 4);
    const EventoManifesto& evento = kEventos[item];
    const int empresa = int(EmpresaSelecionada());
    for (int i = 0; i < chaves.size(); ++i) {
        const QString chave = chaves.at(i).trimmed();
        if (chave.isEmpty()) continue;
        ProgressBar1->setValue(i);
        // Taken again for each key, so each event carries the time of its own sending and not that
        // of the batch.
        const QString dataHora = dataHoraEventoBanco();
        if (especie == u"NFE") {
            // Only positions 2 and 3, events "3" and "4", carry a justification; for the others
            // the memo's text is left out.
            const QString justificativa = item == 2 || item == 3 ? mde_->Memo2->toPlainText() : QString();
            AdicionarLog(QStringLiteral("Chave: ") + chave, Qt::black);
            AdicionarLog(QStringLiteral("Enviando MDe a Sefaz..."), Qt::blue);
            const std::unique_ptr<IComponenteNFeEntrada> nfe = CriarComponenteNFeEntrada(empresa);
            const QString resposta =
                nfe->EnviarManifestacaoDestinatario(QString::fromLatin1(evento.tipo), chave, nfe->CNPJ, justificativa, dataHora,
                                                    1, RetornaFusoHorarioUF(nfe->UF), QStringLiteral("91"));
            const TRetornoManager r = LerRetornoConsultaProtocolo(resposta);
            const QString linha = QStringLiteral("Manifesto da Chave ") + chave + QStringLiteral(" - ") + r.descricaoSituacao + u'!';
            // Either of these two answers counts as success and is written to the history; with
            // any other the key is only logged in red and keeps its earlier manifestation.
            if (r.situacao == u"135" || r.situacao == u"573") {
                gravaHistorico(chave, QString::fromLatin1(evento.tipo), resposta);
                AdicionarLog(linha, ui::colors::clGreen);
            } else {
                AdicionarLog(linha, Qt::red);
            }
        } else if (especie == u"CTE" && evento.desacordo) {
            const std::unique_ptr<IComponenteCTeEntrada> cte = CriarComponenteCTeEntrada(empresa);
            // Here the offset is joined to the time in one value, while the NF-e call above takes
            // it as a separate argument.
            const QString resposta = cte->EnviarDesacordo(chave, dataHora + RetornaFusoHorarioUF(cte->UF), QStringLiteral("01"),
                                                          mde_->Memo2->toPlainText());
            const TRetornoManager r = LerRetornoEventoCTe(resposta);
            const QString linha = QStringLiteral("Manifesto da Chave ") + chave + QStringLiteral(" - ") + r.descricaoSituacao + u'!';
            if (r.situacao == u"135" || r.situacao == u"631") {
                // "X" rather than the table's code: the list query shows it as "Desacordo", and
                // b_importa_notaClick refuses to generate an invoice for it.
                gravaHistorico(chave, QStringLiteral("X"), resposta);
                AdicionarLog(linha, ui::colors::clGreen);
            } else {
                AdicionarLog(linha, Qt::red);
            }
        }
    }
}

// --- Forced download ----------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::btnForcarDownloadXMLClick(QObject*) {
    if (!Q_ImportaXML.active() || Q_ImportaXML.isEmpty()) return;
    // Copied now because the refresh below closes the query, after which the current record may be
    // another one.
    const QString chave = ValorImportacao("CHAVE").toString();
    const QString especie = ValorImportacao("ESPECIE").toString();
    const QVariant id = ValorImportacao("ID_MDECONSULTARETORNO");
    const int empresaLinha = ValorImportacao("CODIGO_EMPRESA").toInt();
    const QString nsu = ValorImportacao("NSU_COMPLETO").toString();
    QString resultado;
    Q_ImportaXML.disableControls();
    // After the refresh the cursor goes back to the same key and only then is the grid released.
    // b_importa_notaClick depends on this, since it goes on reading the current row after calling
    // this method.
    const auto fim = qScopeGuard([&] {
        LocalizaChave(chave);
        Q_ImportaXML.enableControls();
    });
    const QString cnpj = db::Query::scalar(QStringLiteral("SELECT ZELTA.SO_NUMERO(CGC) FROM ZELTA_FIS.EMPRESA "
                                                          "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                           {{QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}}, QString())
                             .toString();
    // Stores the unpacked document and marks the record as downloaded, together.
    const auto guarda = [&](const QString& xml, bool nfe) {
        // If either statement fails, neither should remain: a record marked as downloaded without
        // its XML would no longer be fetched by b_importa_notaClick.
        ExecutaNaTransacao(DataModule_Library->Database1, [&] {
            // Adds a new copy instead of replacing an older one; ImportarXmlNota reads the copy
            // with the highest id.
            executaSql(QStringLiteral("INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ID_MDECONSULTARETORNO, "
                                      "TIPO_CONSULTA, ARQUIVO_XML) VALUES (ZELTA_FIS.SQ_MDE_XMLNFE.NEXTVAL, :CHAVE, "
                                      ":ID_MDECONSULTARETORNO, :TIPO_CONSULTA, :ARQUIVO_XML)"),
                       {{QStringLiteral("CHAVE"), chave},
                        {QStringLiteral("ID_MDECONSULTARETORNO"), id},
                        {QStringLiteral("TIPO_CONSULTA"), especie.toUpper()},
                        {QStringLiteral("ARQUIVO_XML"), xml.toUtf8()}});
            // Both branches set the same marks, and the NF-e one also writes a return text. After
            // the refresh the XML column reads "Sim", so a document with a manifestation takes the
            // "XML Baixado" colour.
            if (nfe)
                executaSql(QStringLiteral("UPDATE ZELTA_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S', "
                                          "XML_DOWNLOAD = 'S', XML_EXPORTADO = 'S', "
                                          "WEBSERVICE_RETORNO = 'Download NFe gerado a partir da importação' "
                                          "WHERE ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO"),
                           {{QStringLiteral("ID_MDECONSULTARETORNO"), id}});
            else
                executaSql(QStringLiteral("UPDATE ZELTA_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S', "
                                          "XML_DOWNLOAD = 'S', XML_EXPORTADO = 'S' "
                                          "WHERE ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO"),
                           {{QStringLiteral("ID_MDECONSULTARETORNO"), id}});
        });
    };
    if (especie == u"NFE") {
        const std::unique_ptr<IComponenteNFeEntrada> nfe = CriarComponenteNFeEntrada(empresaLinha);
        const QString orgao = CodigoOrgaoSefazPorUf(nfe->UF);
        AdicionarLog(QStringLiteral("Executando download da NFe."), Qt::black);
        // An NF-e is requested by its access key. Only the answer tested below stores anything:
        // its compressed part is extracted, unpacked and passed to guarda.
        const QString resposta = nfe->ConsultarDistribuicaoDFeChave(orgao, cnpj, chave);
        if (LerRetornoSituacaoNFe(resposta).situacao == u"138") {
            guarda(nfe->DescompactarXMLZip(ExtrairDocZipDistribuicao(resposta)), true);
            resultado = QStringLiteral("AUTORIZADA");
        }
    } else if (especie == u"CTE") {
        const std::unique_ptr<IComponenteCTeEntrada> cte = CriarComponenteCTeEntrada(empresaLinha);
        const QString orgao = CodigoOrgaoSefazPorUf(cte->UF);
        AdicionarLog(QStringLiteral("Executando download da CTe."), Qt::black);
        // A CT-e is requested by its sequence number instead, in the 15-digit form from the query:
        // 1234 goes out as "000000000001234".
        const QString resposta = cte->ConsultarDistribuicaoDFe(orgao, cnpj, TTipoNSU::nsuEspecifico, nsu);
        if (LerRetornoSituacaoNFe(resposta).situacao == u"138") {
            guarda(cte->DescompactarXMLZip(ExtrairDocZipDistribuicao(resposta)), false);
            resultado = QStringLiteral("AUTORIZADA");
        }
    }
    {
        // The refresh keeps the lines of the operation that asked for the download.
        const bool limpa = vLimpaMemo;
        // The guard puts the old value back even if the refresh throws, so a later search clears
        // the messages as usual.
        vLimpaMemo = false;
        const auto volta = qScopeGuard([&] { vLimpaMemo = limpa; });
        AtualizaImportacaoXml();
    }
    // An empty result covers a refusal, an answer without a document and a species that is neither
    // NFE nor CTE; nothing was stored in those cases.
    if (resultado == u"AUTORIZADA")
        AdicionarLog(QStringLiteral("Download da ") + especie + QStringLiteral(" concluído."), ui::colors::clGreen);
    else
        AdicionarLog(QStringLiteral("Download da ") + especie + QStringLiteral(" não retornado da Sefaz."), Qt::red);
}

// --- Generation of an incoming invoice ------------------------------------------------------------

void TF_Nota_Entrada_Novo::b_importa_notaClick(QObject*) {
    // Only authorised ticked rows count, so a ticked cancelled document neither blocks the import
    // nor is imported.
    const int n = ContarSelecionadasAutorizadas();
    if (n == 0) {
        AdicionarLog(QStringLiteral("Nenhuma nota foi selecionada para gerar a entrada!"), Qt::red);
        return;
    }
    if (n > 1) {
        const QString texto = QStringLiteral("Não é permitido selecionar mais que 1 nota simultaneamente!");
        AdicionarLog(texto, Qt::red);
        ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
        return;
    }
    // Work left open on the library connection is committed here, before the import runs
    // statements of its own.
    if (DataModule_Library && DataModule_Library->Database1.inTransaction()) DataModule_Library->Database1.commit();
    redtResultado->clear();
    // The ticked row need not be the focused one, and ValorImportacao reads the current record, so
    // the cursor is moved there first. Rows count from 0 and record numbers from 1, hence linha +
    // 1.
    for (int linha = 0; linha < Q_ImportaXML.rowCount(); ++linha) {
        const bool escolhida = Q_ImportaXML.atRow(linha, [this] {
            return Q_ImportaXML.fieldByName("CHECK").asString() == u"1" &&
                   Q_ImportaXML.fieldByName("SITUACAO").asString() == u"AUTORIZADA";
        });
        if (escolhida) {
            Q_ImportaXML.setRecNo(linha + 1);
            break;
        }
    }
    bool parar = false;
    const QString chave = ValorImportacao("CHAVE").toString();
    const QString xml = ValorImportacao("XML").toString();
    const QString evento = ValorImportacao("EVENTO").toString();
    const QString documento = ValorImportacao("NNF").toString();
    const QString especie = ValorImportacao("ESPECIE").toString();
    // In the access key, two digits of state and four of year and month come before the issuer's
    // 14-digit CNPJ, so it starts at index 6. For a key beginning 35240112345678000190 this gives
    // "12345678000190", and the state is looked up from 35.
    const QString cnpjEmitente = chave.mid(6, 14);
    const QString uf = UfPorCodigoOrgaoSefaz(chave.left(2).toInt());
    const int empresa = int(EmpresaSelecionada());

    TRetornoManager retorno;
    if (especie == u"NFE") {
        const std::unique_ptr<IComponenteNFeEntrada> nfe = CriarComponenteNFeEntrada(empresa);
        AdicionarLog(QStringLiteral("Consultando situação da NFe na Sefaz."), Qt::black);
        // The component starts out set up for the selected company; for this query it is given the
        // issuer's CNPJ and state, both taken from the key.
        nfe->CNPJ = cnpjEmitente;
        nfe->UF = uf;
        retorno = LerRetornoSituacaoNFe(nfe->ConsultarNF(chave));
    } else {
        const std::unique_ptr<IComponenteCTeEntrada> cte = CriarComponenteCTeEntrada(empresa);
        AdicionarLog(QStringLiteral("Consultando situação do CTe na Sefaz."), Qt::black);
        cte->CNPJ = cnpjEmitente;
        cte->UF = uf;
        retorno = LerRetornoSituacaoNFe(cte->ConsultarCT(chave));
    }
    const int cStat = retorno.situacao.toInt();
    // Any of these four answers marks the document as cancelled and goes to
    // RetornaSituacaoPorCStat as 3; every other answer goes as 1.
    const bool cancelada = cStat == 653 || cStat == 101 || cStat == 135 || cStat == 151;
    const QString situacao = DescricaoSituacaoSefaz(RetornaSituacaoPorCStat(cancelada ? 3 : 1)).toUpper();

    if (situacao.contains(u"CANCELADA")) {
        // The cancellation is stored on the record too, so the refreshed list strikes the document
        // through and it no longer counts as authorised.
        executaSql(QStringLiteral("update zelta_fis.mde_consultaretorno set situacao_nfe = 'CANCELADA' "
                                  "where ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO"),
                   {{QStringLiteral("ID_MDECONSULTARETORNO"), ValorImportacao("ID_MDECONSULTARETORNO")}});
        AdicionarLog((especie == u"CTE" ? QStringLiteral("Esse CTe foi cancelado na SEFAZ! Chave de acesso: ")
                                        : QStringLiteral("Essa NFe foi cancelada na SEFAZ! Chave de acesso: ")) + chave,
                     Qt::red);
        parar = true;
    }
    // Fetches the document only if the list showed it without XML. The call refreshes the list and
    // returns to this row, while the values copied above stay as they were.
    if (!parar && xml == u"Não" && (cStat == 138 || cStat == 100)) {
        AdicionarLog(QStringLiteral("Buscando xml pendente de importação."), Qt::black);
        btnForcarDownloadXMLClick(b_importa_nota);
    }
    if (!parar && !situacao.contains(u"AUTORIZADA")) {
        AdicionarLog(retorno.descricaoSituacao, Qt::red);
        parar = true;
    }
    if (!parar) {
        // A second check, on the status stored in the list row, which can say cancelled even when
        // the query just made did not.
        const QString cancelamento = VerificarNotaCancelada(ValorImportacao("SITUACAO").toString());
        if (!cancelamento.isEmpty()) {
            AdicionarLog(cancelamento + QStringLiteral(" Chave de acesso: ") + chave, Qt::red);
            parar = true;
        }
    }
    // The event may be stored as a digit or as letters, so both forms are tested. An operation the
    // company has denied must not enter as an invoice.
    if (!parar && (evento == u"3" || evento == u"4" || evento == u"DO" || evento == u"OR" || evento == u"X")) {
        AdicionarLog(QStringLiteral("Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da "
                                    "Operação\", \"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: ") +
                         chave,
                     Qt::red);
        parar = true;
    }
    // If the import aborts, the exception leaves this method here: the list is not refreshed and
    // the messages stay on screen.
    if (!parar) ImportarXmlNota(EmpresaSelecionada(), chave, especie, documento);

    // After a refusal the refresh must not erase the line that explains it; after a completed
    // import the area is cleared. The guard then returns the flag to its usual true.
    vLimpaMemo = !parar;
    const auto volta = qScopeGuard([this] { vLimpaMemo = true; });
    AtualizaImportacaoXml();
}

QString TF_Nota_Entrada_Novo::RetornarVersaoXml(const QStringList& linhas, const QString& especie) {
    return entrada::versaoDoXml(linhas, especie);
}

void TF_Nota_Entrada_Novo::PrepararImportacaoCTe(const QStringList& linhas, const QString& especie) {
    const QString versao = RetornarVersaoXml(linhas, especie);
    // A CT-e is accepted in layouts 3.00 and 4.00. The abort passes through the caller's handler
    // without being logged a second time.
    if (versao != u"4.00" && versao != u"3.00") {
        AdicionarLog(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!"), Qt::red);
        abort();
    }
    // Kept in the member because ImportarXmlNota continues with this object after the method
    // returns, and releases it at the end.
    mapeamento_ = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this);
    // The company's state is the destination of the entry-tax rules a CT-e's category looks up.
    if (Q_ParametrosEDoc.active()) mapeamento_->UfEmpresa = Q_ParametrosEDoc.fieldByName("UF").asString();
    mapeamento_->XMLDocument1 = linhas.join(u'\n');
    mapeamento_->ExecutaWS(especie);
}

// Loads the stored XML, checks it, fills the product mapping window and shows it. Each refusal is
// logged and then ends the import through abort, so code after a check can rely on it having
// passed. An NF-e is also checked for an invoice already entered and for a registered supplier.
void TF_Nota_Entrada_Novo::ImportarXmlNota(const QVariant& empresa, const QString& chave, const QString& especie,
                                           const QString&) {
    Q_ParametrosEDoc.close();
    Q_ParametrosEDoc.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa.toDouble());
    Q_ParametrosEDoc.open();
    // Does not return: an Abort is raised again as it is, and any other error is logged with the
    // key first. The code after each catch therefore runs only when the block succeeded.
    const auto falha = [&](const std::exception& e) {
        // A refusal the import already told the clerk ends it silently, not logged again as an error.
        if (dynamic_cast<const Abort*>(&e)) abort();
        AdicionarLog(QStringLiteral("Erro ao importar XML: ") + TraduzMensagemErro(ui::exceptionMessage(e)) +
                         QStringLiteral(" - Chave de Acesso: ") + chave,
                     Qt::red);
        abort();
    };
    // Releases the mapping window on every exit, an abort included, so no half-filled one remains
    // for the next import.
    const auto liberaMapeamento = qScopeGuard([this] { mapeamento_.reset(); });
    QStringList linhas;
    try {
        db::Query xml(DataBaseName());
        // The key is bound: it comes from the distribution record, never spliced into the statement.
        // The newest copy of the key, as the import by key reads it: a later download replaces a summary.
        xml.open(QStringLiteral("SELECT n.arquivo_xml FROM zelta_fis.mde_xmlnfe n WHERE n.chave = :chave "
                                "ORDER BY n.id_mde_xmlnfe DESC"),
                 {{QStringLiteral("chave"), chave.trimmed()}});
        // The newest copy comes first in the result, so the field read below belongs to it; no row
        // at all means the XML was never stored.
        if (xml.isEmpty()) {
            AdicionarLog(QStringLiteral("Erro ao importar XML da Chave de Acesso: ") + chave + QStringLiteral(" não encontrada!"),
                         Qt::red);
            abort();
        }
        linhas = linhasDe(QString::fromUtf8(xml.fieldByName("ARQUIVO_XML").asBytes()));
    } catch (const std::exception& e) {
        falha(e);
    }
    // The document's kind, its own key and its recipient, as the import by key checks them.
    const auto confereDocumento = [&] {
        QString recusa;
        try {
            const QDomDocument doc = net::xml::parse(linhas.join(u'\n'), QStringLiteral("XML da chave ") + chave);
            recusa = RecusaDocumentoXml(empresa.toDouble(), chave.trimmed(), doc.documentElement());
        } catch (const std::exception& e) {
            falha(e);
        }
        // Outside the try block, so the refusal is logged once, as its own text, and not as an
        // import error.
        if (!recusa.isEmpty()) {
            AdicionarLog(recusa, Qt::red);
            abort();
        }
    };
    if (especie == u"CTE") {
        confereDocumento();
        try {
            PrepararImportacaoCTe(linhas, especie);
        } catch (const std::exception& e) {
            falha(e);
        }
    }
    if (especie == u"NFE") {
        try {
            // For an NF-e only layout 4.00 is accepted, and this is tested before the document's
            // own data is checked.
            if (RetornarVersaoXml(linhas, especie) != u"4.00") {
                AdicionarLog(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: ") +
                                 chave,
                             Qt::red);
                abort();
            }
        } catch (const std::exception& e) {
            falha(e);
        }
        confereDocumento();
        try {
            mapeamento_ = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this);
            // The company, its state, the key and the XML are handed over before ExecutaWS runs;
            // the issuer's CNPJ is read from the object only after it, for the supplier search.
            mapeamento_->CodigoEmpresa = empresa.toDouble();
            mapeamento_->UfEmpresa = Q_ParametrosEDoc.fieldByName("UF").asString();
            mapeamento_->nChaveAcesso = chave;
            mapeamento_->XMLDocument1 = linhas.join(u'\n');
            mapeamento_->ExecutaWS(QStringLiteral("NFE"));

            // The list leaves out keys already entered, but only as of its last refresh. This asks
            // again, so an invoice entered in the meantime is not entered twice.
            db::Query Q_ConsultaNota(DataBaseName());
            Q_ConsultaNota.open(QStringLiteral("SELECT /*PRG #1753*/ NUMERO_NOTA NOTA_ENTRADA, DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA "
                                               "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND CHAVE_ACESSO_NFE = :CHAVE_ACESSO_NFE"),
                                {{QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("CHAVE_ACESSO_NFE"), chave}});
            if (!Q_ConsultaNota.isEmpty()) {
                AdicionarLog(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\n\nDocumento: ") +
                                 Q_ConsultaNota.fieldByName("NOTA_ENTRADA").asString() +
                                 QStringLiteral("\nData de Entrada: ") +
                                 Q_ConsultaNota.fieldByName("DATA_ENTRADA").asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                                 QStringLiteral("\nChave de Acesso: ") + chave,
                             Qt::red);
                abort();
            }
            db::Query fornecedor(DataBaseName());
            fornecedor.open(QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.UF FROM ZELTA_MAT.FORNECEDOR F, "
                                           "ZELTA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND E.CPF_CNPJ = :CPF_CNPJ"),
                            {{QStringLiteral("CPF_CNPJ"), mapeamento_->CNPJEmitente}});
            // Without a registered supplier there is no code to give the mapping window, so the
            // import ends here; otherwise the first row found supplies it.
            if (fornecedor.isEmpty()) {
                AdicionarLog(QStringLiteral("Fornecedor não cadastrado! Chave de Acesso: ") + chave, Qt::red);
                abort();
            }
            mapeamento_->codigo_fornecedor = fornecedor.fieldByName("CODIGO_FORNECEDOR").asFloat();
        } catch (const std::exception& e) {
            falha(e);
        }
    }
    // The common gate before the window opens: 4.00 for an NF-e, 3.00 or 4.00 for a CT-e.
    const QString versao = RetornarVersaoXml(linhas, especie);
    if (!(especie == u"NFE" ? versao == u"4.00" : versao == u"3.00" || versao == u"4.00")) {
        AdicionarLog(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: ") + chave,
                     Qt::red);
        abort();
    }
    // Set here for both species, because the CT-e preparation fills in neither the company nor the
    // key.
    mapeamento_->CodigoEmpresa = empresa.toDouble();
    mapeamento_->nChaveAcesso = chave;
    mapeamento_->nEspecie = especie;
    // An optional hook for whoever set it. The callback keeps a plain pointer, which is valid
    // because the mapping window is released only after showModal has returned.
    if (aposCarregarMapeamento) {
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* j = mapeamento_.get();
        mapeamento_->aposCarregar = [this, j] { aposCarregarMapeamento(*j); };
    }
    mapeamento_->showModal();
}

} // namespace zelta
