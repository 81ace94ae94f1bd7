-- Occupational health: medical exams, risk assessments, work activities,
-- accident communications, the companies' partners and the annotations of
-- workers and companies.
--
-- ===================================================================
-- Occupational health
-- ===================================================================

-- The company's configuration for the government forms: the partner who
-- answers for the company (SOCIO.CODIGOSOCIO; null when none).
CREATE TABLE CFGEMPRESAGEM (
  CODIGOEMPRESA      INTEGER NOT NULL PRIMARY KEY,
  SOCIORESPCNPJ      INTEGER
);
-- A company's partners with their registrations.
CREATE TABLE SOCIO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOSOCIO        INTEGER NOT NULL,
  NOMESOCIO          VARCHAR(100),
  PISSOCIO           VARCHAR(14),
  NUMEROINSCRINSS    VARCHAR(20),
  CPFRESPRESLEGAL    VARCHAR(14),
  INSCRFEDERAL       VARCHAR(20),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOSOCIO),
  -- TIPOPESSOA 1 a natural person (INSCRFEDERAL its CPF), else a legal
  -- person (its CNPJ); DATAFIMSOCIO the end of the partnership (null: a
  -- partner still); RESPLEGAL 1 the company's legal representative.
  EMAIL              VARCHAR(100),
  RESPLEGAL          SMALLINT DEFAULT 0,
  DATAFIMSOCIO       DATE,
  TIPOPESSOA         SMALLINT DEFAULT 1
);
-- Periods in which a contract's worker served at another company.
CREATE TABLE FUNCOUTRAEMP (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  DATAFINAL          DATE,
  CODIGOOUTEMP       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL)
);
-- Contracts whose worker holds another employment at the same time.
CREATE TABLE FUNCOUTROCONTR (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR)
);
-- Risk agents: TIPORISCO F physical, Q chemical, B biological, E
-- ergonomic/psychosocial, any other mechanical/accident.
CREATE TABLE AGENTERISCO (
  CODIGOAGENTERISCO  INTEGER NOT NULL PRIMARY KEY,
  DESCRAGENTERISCO   VARCHAR(100),
  TIPOAGENTE         SMALLINT,
  TIPORISCO          CHAR(1)
);
-- Workplace risk assessments: per job at an establishment's org unit, the
-- agents found at a moment, with the protection in use and the person who
-- signed (RESPONSAVEL 1 an employee contract, 2 a self-employed person).
-- The protection flags EPIINVIABTEC .. HIGIENIZACAO hold '0' or '1'.
CREATE TABLE LAUDOMEDICO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  CLASSIFORGAN       VARCHAR(30) NOT NULL,
  CODIGOCARGO        INTEGER NOT NULL,
  DATAHORALAUDO      TIMESTAMP NOT NULL,
  CODIGOAGENTERISCO  INTEGER NOT NULL,
  INTENSCONCENT      VARCHAR(30),
  TECNICAUTIL        VARCHAR(60),
  EPCEFICAZ          SMALLINT DEFAULT 0,
  EPIEFICAZ          SMALLINT DEFAULT 0,
  CERTAPROVEPI       VARCHAR(20),
  RESPONSAVEL        SMALLINT,
  CODIGOFUNCCONTR    INTEGER,
  CODIGOTERC         INTEGER,
  EPIINVIABTEC       VARCHAR(2),
  USOININTERRUPTOEPI VARCHAR(2),
  PRAZOVALIDADE      VARCHAR(2),
  PERIODICIDADETROCA VARCHAR(2),
  HIGIENIZACAO       VARCHAR(2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, CLASSIFORGAN, CODIGOCARGO, DATAHORALAUDO, CODIGOAGENTERISCO)
);
-- Kinds of medical exam: TIPOEXAMEMED 1 admission, 2 periodic, 3 return to
-- work, 4 change of job, 5 dismissal, 6 and 7 toxicological; the months
-- until renewal (MESESRENOVEXCECAO for workers younger than 18 or older than
-- 45) and whether the exam counts for the occupational-health profile.
CREATE TABLE EXAMEMEDICO (
  CODIGOEXAMEMED     INTEGER NOT NULL PRIMARY KEY,
  DESCREXAMEMED      VARCHAR(60),
  TIPOEXAMEMED       SMALLINT,
  MESESRENOV         INTEGER DEFAULT 0,
  MESESRENOVEXCECAO  INTEGER DEFAULT 0,
  UTILPPP            SMALLINT DEFAULT 0
);
-- The nature of an exam as the profile names it.
CREATE TABLE NATUREZAEXAME (
  CODIGONATUREXAME   INTEGER NOT NULL PRIMARY KEY,
  DESCRNATUREZAPPP   VARCHAR(100)
);
-- A contract's medical exams: the date due, the date done (null while not
-- done), the validity; EXAMERSPPP 'S' sequential, else referential;
-- RESULTEXAME 1 normal, 2 altered (ALTEREXAME 1 stable, else aggravated;
-- ORIGEMEXAME 1 occupational, else not); the responsible person
-- (RESPONSAVEL 1 the contract CODIGOFUNCCONTRRESP, 2 the self-employed
-- CODIGOTERC) and the clinic, another company (CODIGOOUTEMPEMP).
CREATE TABLE FUNCEXAMEMED (
  CODIGOEMPRESA       INTEGER NOT NULL,
  CODIGOFUNCCONTR     INTEGER NOT NULL,
  SEQ                 INTEGER NOT NULL,
  CODIGOEXAMEMED      INTEGER NOT NULL,
  DATAEXAME           DATE NOT NULL,
  DATAREALIZADO       DATE,
  VALIDADE            DATE,
  CODIGONATUREXAME    INTEGER,
  EXAMERSPPP          CHAR(1),
  RESULTEXAME         SMALLINT,
  ALTEREXAME          SMALLINT,
  ORIGEMEXAME         SMALLINT,
  RESPONSAVEL         SMALLINT,
  CODIGOFUNCCONTRRESP INTEGER,
  CODIGOTERC          INTEGER,
  CODIGOOUTEMPEMP     INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQ)
);
-- Work activities and the jobs (of a company, optionally at an org unit)
-- that perform them.
CREATE TABLE ATIVTRABALHO (
  CODIGOATIVTRAB     INTEGER NOT NULL PRIMARY KEY,
  DESCRATIVTRAB      VARCHAR(100),
  DETALHATIVTRAB     BLOB SUB_TYPE TEXT
);
CREATE TABLE CARGOATIVTRAB (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOCARGO        INTEGER NOT NULL,
  CODIGOATIVTRAB     INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOCARGO, CODIGOATIVTRAB)
);
CREATE TABLE CARGOORGANATIV (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  CLASSIFORGAN       VARCHAR(30) NOT NULL,
  CODIGOCARGO        INTEGER NOT NULL,
  CODIGOATIVTRAB     INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, CLASSIFORGAN, CODIGOCARGO, CODIGOATIVTRAB)
);
-- A contract's work-accident communications: the number, the date it was
-- registered and the date of the accident's leave.
CREATE TABLE FUNCCAT (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  NUMEROCAT          VARCHAR(20) NOT NULL,
  DATAREGISTROPPP    DATE,
  DATAAFAST          DATE,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, NUMEROCAT),
  -- The accident as the communication form reports it: the kind of
  -- communication (3 death), the date of death, the kind of accident (2 on
  -- the way to or from work: no hours), the hour of the accident and the
  -- hours worked before it (minutes), whether there was a leave (1) and the
  -- last day worked, where it happened and what happened.
  TIPOCAT            SMALLINT,
  DATAOBITO          DATE,
  TIPOACID           SMALLINT,
  HORAAFAST          INTEGER,
  HORAATEACIDTRAB    INTEGER,
  HOUVEAFAST         SMALLINT,
  ULTIMODIATRAB      DATE,
  CODIGOMUNIC        INTEGER,
  SIGLAESTADO        CHAR(2),
  DESCRACID          BLOB SUB_TYPE TEXT
);
-- A company's annotations (the kinds are ANOTACAO's; 998 observations on
-- the profile).
CREATE TABLE EMPANOTACAO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  DATAANOT           DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOANOT         INTEGER NOT NULL,
  OBSERV             BLOB SUB_TYPE TEXT,
  PRIMARY KEY (CODIGOEMPRESA, DATAANOT, SEQ)
);
